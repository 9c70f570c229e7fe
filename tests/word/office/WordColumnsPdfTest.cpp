// The tabbed documents of a realistic bill as LibreOffice lays them out,
// read back word by word with their positions: every description stays in
// its text column, every amount stands in its own column on a line of its
// row's text, each page's total boxes are the sums of the amounts on that
// page; every page shows its number, no page ends with a heading, and the
// first page carries the document's title or column headings. The bill is
// also written in the faces firms use, and in one the machine lacks: its
// lines are then as full as the reader lets them be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "model/billtools/mdGetPartDescription.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/values/Money.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/FontconfigFaces.h"
#include "services/mdFontSubstitutes.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxDocument.h"
#include "word/DocxPackage.h"
#include "word/mdExportWordBill.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordListOfDisbursements.h"
#include "word/mdExportWordSchedules.h"
#include "word/office/PdfLines.h"
#include "word/office/PdfWords.h"
#include "word/office/RealisticBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::AmountOf;
using testing::BodyLines;
using testing::ColumnOf;
using testing::Columns;
using testing::IsAmount;
using testing::Joined;
using testing::LastPage;
using testing::PdfWords;
using testing::RowText;
using testing::SameLine;
using testing::TempFolder;
using testing::Word;
using testing::Words;

constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";
constexpr const char* kProfitCostsFirst = "Profit Costs - Disbursements - VAT";

/// Where a bill's rates applied are written: nowhere, in the block before
/// the rows, or under each part's heading. Every grade then has all seven
/// rates, so that each grade's block is as long as it gets.
enum class Rates { None, Block, PartHeaders };

struct Variant {
  const char* name;
  const char* document;  // "Bill", "CLS Schedule", "Estimate", "Schedules", "List of Disbursements"
  const char* billType;
  bool lined;
  const char* order;
  bool subTotals;
  bool vatOnItems;
  const char* firstPage;  // what the first page carries above its rows ("|" between pieces)
  bool pageTotals = true;  // without them the office program breaks the pages
  Rates rates = Rates::None;
  const char* font = nullptr;  // the bill font; none: no preferences, and so Times New Roman
};

/// A face no machine has, which the reader lays out in a face of its own.
constexpr const char* kAbsentFace = "Uninstalled Face Of Quorvel";

// Every layout, lined and unlined, both column orders, sub-totals on and off;
// the documents written with them.
const Variant kVariants[] = {
    {"bill3", "Bill", "3 Column", true, kVATFirst, false, true, "Disburse- ments", true, Rates::Block},
    {"bill3u", "Bill", "3 Column", false, kProfitCostsFirst, true, false, ""},
    {"bill4", "Bill", "4 Column", true, kVATFirst, true, true, "Amount claimed|Amount allowed|VAT", true,
     Rates::PartHeaders},
    {"bill4u", "Bill", "4 Column", false, kProfitCostsFirst, false, false, "Amount claimed|Amount allowed|VAT", false,
     Rates::PartHeaders},
    {"bill6", "Bill", "6 Column", true, kProfitCostsFirst, false, true, "Payable by CLS Only|Payable Inter Partes"},
    {"bill6u", "Bill", "6 Column", false, kVATFirst, true, false, "Payable by CLS Only|Payable Inter Partes"},
    {"bill6s", "Bill", "6 Column", true, kVATFirst, true, true, "Payable by CLS Only|Payable Inter Partes"},
    {"bill6un", "Bill", "6 Column", false, kProfitCostsFirst, false, false, "Payable by CLS Only|Payable Inter Partes"},
    {"cls", "CLS Schedule", "3 Column", true, kVATFirst, true, true, "CLS SCHEDULE"},
    {"clsu", "CLS Schedule", "3 Column", false, kProfitCostsFirst, false, false, "CLS SCHEDULE"},
    {"estimate", "Estimate", "3 Column", true, kProfitCostsFirst, false, false, "ESTIMATE OF COSTS"},
    {"estimateu", "Estimate", "3 Column", false, kVATFirst, true, true, "ESTIMATE OF COSTS", true,
     Rates::PartHeaders},
    {"schedules", "Schedules", "3 Column", true, kVATFirst, false, false, "Date Description Time"},
    // Its column headings stand under its title, on the first page.
    {"dibs", "List of Disbursements", "3 Column", true, kVATFirst, false, false, ""},
    // The bill in the faces firms use, the wide ones among them, and in one
    // the machine lacks.
    {"arial3", "Bill", "3 Column", true, kVATFirst, false, true, "Disburse- ments", true, Rates::None, "Arial"},
    {"arial6s", "Bill", "6 Column", true, kProfitCostsFirst, true, false, "Payable by CLS Only|Payable Inter Partes",
     true, Rates::None, "Arial"},
    {"courier3", "Bill", "3 Column", true, kProfitCostsFirst, false, true, "Disburse- ments", true, Rates::None,
     "Courier New"},
    {"dejavu3", "Bill", "3 Column", false, kVATFirst, false, false, "", true, Rates::None, "DejaVu Sans"},
    // Word's own faces, which LibreOffice lays out in their metric twins
    // (Carlito, Caladea) as a user's does where those are installed.
    {"calibri3", "Bill", "3 Column", true, kVATFirst, false, true, "Disburse- ments", true, Rates::None, "Calibri"},
    {"calibri6", "Bill", "6 Column", true, kProfitCostsFirst, false, true, "Payable by CLS Only|Payable Inter Partes",
     true, Rates::None, "Calibri"},
    {"cambria3", "Bill", "3 Column", true, kProfitCostsFirst, false, true, "Disburse- ments", true, Rates::Block,
     "Cambria"},
    {"absent3", "Bill", "3 Column", true, kVATFirst, false, true, "Disburse- ments", true, Rates::None, kAbsentFace},
};

bool Paginated(const Variant& v) {
  const std::string d = v.document;
  return d == "Bill" || d == "CLS Schedule" || d == "Estimate";
}

Columns ColumnsOf(const Variant& v) { return testing::ColumnsOf(v.document, v.billType, v.lined); }

/// The texts of the heading rows that have rows under them (a part, a date,
/// a step, a party, a group, a side): a heading that a page break follows,
/// as the CLS schedule's main heading of a part whose parties it drops, is
/// left out.
std::vector<std::string> HeadingTexts(const clsPROExportItemHolder& list) {
  const std::set<std::int32_t> headings = {itText, itHeading, itDate, itStepDescription, itPartyAttendanceHeader,
                                           itFeeEarnerGroupSectionStart, itInterPartesHeading, itCLSHeading,
                                           itSixColumnInterPartesHeader, itSixColumnCLSHeader, itScheduleStart};
  std::vector<std::string> texts;
  for (long i = 1; i <= list.ItemCount(); ++i) {
    const clsPROExportItem& row = *list.Item(i);
    if (!row.Visible() || !headings.count(row.ItemType)) continue;
    const std::string text = Words(row.Text + row.AdditionalText);
    if (text.empty()) continue;
    bool rowsUnder = false;
    for (long j = i + 1; j <= list.ItemCount() && !rowsUnder; ++j) {
      const clsPROExportItem& next = *list.Item(j);
      if (!next.Visible()) continue;
      if (next.ItemType == itPageBreak) break;
      rowsUnder = !Words(next.Text).empty();
    }
    if (rowsUnder) texts.push_back(text);
  }
  return texts;
}

/// The texts of the rows of a list, each piece between line breaks of its
/// own, one space between their words.
std::vector<std::string> RowTexts(const clsPROExportItemHolder& list) {
  std::vector<std::string> texts;
  for (long i = 1; i <= list.ItemCount(); ++i) {
    const clsPROExportItem& row = *list.Item(i);
    if (!row.Visible()) continue;
    std::string text = row.Text;
    for (char& c : text)
      if (c == '\r' || c == '\n' || c == '\v') c = '\f';
    std::istringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, '\f');)
      if (!Words(piece).empty()) texts.push_back(Words(piece));
  }
  return texts;
}

/// A word as it reads in a text, without the marks around it.
std::string Bare(const std::string& word) {
  const auto mark = [](char c) { return std::string(",.;:()[]\"'").find(c) != std::string::npos; };
  std::size_t from = 0, to = word.size();
  while (from < to && mark(word[from])) ++from;
  while (to > from && mark(word[to - 1])) --to;
  return word.substr(from, to - from);
}

/// Whether a word is letters only (ASCII or not), a piece of a broken word
/// being one.
bool Letters(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
  });
}

/// The words of the rows of a list, bare, and those of the written
/// document's body (what the writer adds to the rows: rates, page
/// summaries): there the line breaks that the rows' wrapping put in are
/// left out, so that a word broken by one stays one word.
std::set<std::string> TypedWords(const clsPROExportItemHolder& list, const std::string& path) {
  std::set<std::string> words;
  for (long i = 1; i <= list.ItemCount(); ++i) {
    const clsPROExportItem& row = *list.Item(i);
    std::istringstream text(row.Text + " " + std::string(row.AdditionalText) + " " + std::string(row.NoteText));
    for (std::string word; text >> word;) words.insert(Bare(word));
  }
  DocxPackage package;
  EXPECT_FALSE(package.Open(path));
  pugi::xml_document* xml = package.Xml("word/document.xml");
  if (xml == nullptr) return words;
  // The text of a paragraph, tabs as spaces, leaving out its drawings (the
  // total boxes).
  const std::function<void(pugi::xml_node, std::string&)> typedText = [&](pugi::xml_node node, std::string& text) {
    for (pugi::xml_node c : node.children()) {
      if (std::strcmp(c.name(), "w:drawing") == 0 || std::strcmp(c.name(), "w:pict") == 0 ||
          std::strcmp(c.name(), "mc:AlternateContent") == 0)
        continue;
      if (std::strcmp(c.name(), "w:t") == 0) text += c.text().get();
      else if (std::strcmp(c.name(), "w:tab") == 0) text += ' ';
      else typedText(c, text);
    }
  };
  for (pugi::xml_node p : xml->child("w:document").child("w:body").children("w:p")) {
    std::string text;
    typedText(p, text);
    std::istringstream typed(text);
    for (std::string word; typed >> word;) words.insert(Bare(word));
  }
  return words;
}

/// Whether a line ends a text: its words are the text's last words.
bool EndsText(const std::string& line, const std::string& text) {
  return text.size() >= line.size() && text.compare(text.size() - line.size(), line.size(), line) == 0 &&
         (text.size() == line.size() || text[text.size() - line.size() - 1] == ' ');
}

/// Rates applied in the bill, in the block before its rows or under each
/// part's heading, every grade with all seven rates in every part.
void AllRatesApplied(clsPROBill& bill, bool inPartHeaders) {
  bill.IncludeRatesApplied(true);
  bill.RatesAppliedInPartHeader(inPartHeaders);
  bill.IncludeHourlyRateOnly(false);
  for (const auto& group : bill.FeeEarnerGroupsCollection())
    for (const auto& rates : group->RateSetsCollection()) {
      rates->LettersInRate("25.00");
      rates->LettersOutRate("25.00");
      rates->CallsRate("18.50");
      rates->AdvocacyRate("300.00");
      rates->CounselRate("150.00");
      rates->TravelAndWaitingRate("95.00");
    }
}

/// The documents of every variant written from one realistic bill and
/// converted in one run of the office program.
class WordColumnsInOffice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fake_ = new testing::FakeContext;
    fake_->context.ProgramFolder = fs::path(QV_TEMPLATES_DIR).parent_path().string();
    fonts_ = new FontconfigFaces;
    fake_->context.Fonts = fonts_;
    dir_ = new TempFolder;
    std::vector<std::string> documents;
    for (const Variant& v : kVariants) {
      testing::BillBuilder builder;
      testing::FillRealisticBill(builder);
      clsPROBill& bill = builder.Bill();
      bill.BillType(v.billType);
      bill.UseLinedTemplates(v.lined);
      bill.ColumnOrder(v.order);
      bill.SubTotals(v.subTotals);
      bill.VATOnIndividualItems(v.vatOnItems);
      bill.DrawPageTotals(v.pageTotals);
      if (v.rates != Rates::None) AllRatesApplied(bill, v.rates == Rates::PartHeaders);
      fake_->databases.PreferencesDatabase.reset();
      if (v.font) {
        fake_->databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
        fake_->databases.PreferencesDatabase->BillFontName(v.font);
      }
      const std::string exports = *dir_ / v.name;
      fs::create_directory(exports);
      bill.ExportPath(exports);
      GenerationEngine engine;
      const std::string document = v.document;
      bool written = false;
      std::string file;
      if (document == "Bill") {
        written = ExportWordBill(engine, builder.Shared()).has_value();
        file = "04 - Bill.docx";
      } else if (document == "CLS Schedule") {
        written = ExportWordCLSSchedule(engine, builder.Shared()).has_value();
        file = "06 - CLS Schedule.docx";
      } else if (document == "Estimate") {
        written = ExportWordEstimate(engine, builder.Shared()).has_value();
        file = "07 - Estimate.docx";
      } else if (document == "Schedules") {
        written = ExportWordSchedules(engine, builder.Shared()).has_value();
        file = "08 - Schedules.docx";
      } else {
        written = ExportWordListOfDisbursements(engine, builder.Shared(), DisbursementsBasis::Bill).has_value();
        file = "14 - List of Disbursements.docx";
      }
      EXPECT_TRUE(written) << v.name;
      // The list of disbursements lists rows without their headings.
      const clsPROExportItemHolder& list = document == "Schedules"      ? engine.BillDocument.Schedules
                                           : document == "CLS Schedule" ? engine.CLSScheduleDocument.Items
                                           : document == "Estimate"     ? engine.EstimateDocument.Items
                                                                        : engine.BillDocument.Items;
      if (document != "List of Disbursements") headings_[v.name] = HeadingTexts(list);
      texts_[v.name] = RowTexts(list);
      for (long i = 1; i <= list.ItemCount(); ++i)
        if (list.Item(i)->Visible() && list.Item(i)->ItemType == itSubTotal) totals_[v.name].insert(Words(list.Item(i)->Text));
      for (const auto& group : bill.FeeEarnerGroupsCollection())
        blockHeadings_[v.name].insert(group->Name() + " (" + group->Reference() + ")");
      for (const auto& part : bill.PartsCollection()) blockHeadings_[v.name].insert(GetPartDescription(*part, false));
      blockHeadings_[v.name].insert("Rates Applied");
      const std::string copy = *dir_ / (std::string(v.name) + ".docx");
      fs::copy_file(exports + "/" + file, copy);
      words_[v.name] = TypedWords(list, copy);
      documents.push_back(copy);
    }
    converted_ = testing::ConvertToPdf(documents, dir_->Path());
  }
  // A bill font's metric twin that the machine lacks is laid out by the
  // reader in a wider face, and every check of that bill would fail for it.
  void SetUp() override {
    const std::pair<std::string_view, const char*> packages[] = {
        {"Liberation Serif", "fonts-liberation"}, {"Liberation Sans", "fonts-liberation"},
        {"Liberation Mono", "fonts-liberation"},  {"Carlito", "fonts-crosextra-carlito"},
        {"Caladea", "fonts-crosextra-caladea"}};
    std::string missing;
    for (const auto& [twin, package] : packages) {
      const auto font = std::find_if(std::begin(kVariants), std::end(kVariants),
                                     [twin](const Variant& v) { return v.font && MetricTwinOf(v.font) == twin; });
      if (font != std::end(kVariants) && !fonts_->Advances(twin, false, U"a"))
        missing += std::string(missing.empty() ? "" : "; ") + std::string(twin) + " (" + package + "), for " +
                   font->font;
    }
    ASSERT_EQ(missing, "") << "Faces not installed in which LibreOffice lays out bill fonts, as a user's does: "
                           << missing << ". scripts/setup installs them.";
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete fake_;
    delete fonts_;
  }

  static testing::FakeContext* fake_;
  static FontconfigFaces* fonts_;
  static TempFolder* dir_;
  static int converted_;
  static std::map<std::string, std::vector<std::string>> headings_;  // by variant
  static std::map<std::string, std::set<std::string>> words_;          // by variant
  static std::map<std::string, std::set<std::string>> totals_;         // the texts of its total rows, by variant
  // The lines that head a grade's rates (a grade, a part, the block's
  // heading), by variant.
  static std::map<std::string, std::set<std::string>> blockHeadings_;
  static std::map<std::string, std::vector<std::string>> texts_;       // by variant
};

testing::FakeContext* WordColumnsInOffice::fake_ = nullptr;
FontconfigFaces* WordColumnsInOffice::fonts_ = nullptr;
TempFolder* WordColumnsInOffice::dir_ = nullptr;
int WordColumnsInOffice::converted_ = -1;
std::map<std::string, std::vector<std::string>> WordColumnsInOffice::headings_;
std::map<std::string, std::set<std::string>> WordColumnsInOffice::words_;
std::map<std::string, std::set<std::string>> WordColumnsInOffice::totals_;
std::map<std::string, std::set<std::string>> WordColumnsInOffice::blockHeadings_;
std::map<std::string, std::vector<std::string>> WordColumnsInOffice::texts_;

TEST_F(WordColumnsInOffice, TextStaysInItsColumnAndAmountsInTheirsOnTheirRow) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    ASSERT_FALSE(words.empty());
    long pages = 0, amounts = 0;
    for (const Word& w : words) {
      pages = std::max(pages, w.page);
      if (w.yMin > columns.bodyBottom || w.yMax < columns.bodyTop) continue;  // boxes, footers, headers
      const std::string where = "page " + std::to_string(w.page) + " \"" + w.text + "\" " + std::to_string(w.xMin) +
                                ".." + std::to_string(w.xMax) + " at " + std::to_string(w.yMin);
      if (!IsAmount(columns, w)) {
        // No word crosses the text column's end (the schedules' times stand
        // wholly beyond it, as do the headings of the list's money columns).
        const bool listHeading =
            std::string(v.document) == "List of Disbursements" && (w.text == "Disbursement" || w.text == "VAT");
        if ((std::string(v.document) != "Schedules" || w.xMin < columns.textEnd) && !listHeading) {
          EXPECT_LE(w.xMax, columns.textEnd + 0.5) << "text past its column: " << where;
        }
        continue;
      }
      ++amounts;
      const int column = ColumnOf(columns, w);
      ASSERT_NE(column, 0) << "an amount outside every column: " << where;
      const auto [left, right] = columns.money[static_cast<std::size_t>(column - 3)];
      // Text of its row on its line, left of it and clear of it.
      double textEnd = -1;
      for (const Word& other : words)
        if (SameLine(w, other) && !IsAmount(columns, other) && other.xMax < w.xMin) textEnd = std::max(textEnd, other.xMax);
      EXPECT_GE(textEnd, 0) << "an amount on a line without text: " << where;
      EXPECT_GE(w.xMin, column == 3 ? textEnd : left - 0.5) << "an amount out of its column " << column << ": " << where;
      // Its pence clear of the rule that ends its column.
      EXPECT_LE(w.xMax, right - 1.5) << "an amount against its column's rule " << column << ": " << where;
    }
    if (Paginated(v)) {
      EXPECT_GE(pages, 3) << "the rows fill several pages";
      EXPECT_GT(amounts, 40);
    }
  }
}

// Amounts side by side, the bold totals of tens of millions among them and
// the page-total boxes below the body, stand apart: no two run together
// into one word, and a clear gap parts neighbours on a line.
TEST_F(WordColumnsInOffice, AmountsOnALineStandApart) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  constexpr double kGap = 3;
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    std::vector<Word> amounts;
    bool tensOfMillions = false;
    for (const Word& w : PdfWords(*dir_, v.name)) {
      if (!IsAmount(columns, w)) continue;
      EXPECT_EQ(w.text.find("\xC2\xA3", 2), std::string::npos)
          << "amounts run together: page " << w.page << " \"" << w.text << "\" at " << w.yMin;
      tensOfMillions = tensOfMillions || w.text.size() >= std::string("\xC2\xA3" "10,000,000.00").size();
      amounts.push_back(w);
    }
    if (std::string(v.document) == "Bill") {
      EXPECT_TRUE(tensOfMillions) << "totals of tens of millions";
    }
    std::sort(amounts.begin(), amounts.end(), [](const Word& a, const Word& b) {
      return std::tie(a.page, a.yMin, a.xMin) < std::tie(b.page, b.yMin, b.xMin);
    });
    for (std::size_t i = 0; i < amounts.size(); ++i)
      for (std::size_t j = i + 1; j < amounts.size() && amounts[j].page == amounts[i].page; ++j) {
        const Word &a = amounts[i], &b = amounts[j];
        if (!SameLine(a, b)) continue;
        const Word& right = a.xMin < b.xMin ? b : a;
        const Word& left = a.xMin < b.xMin ? a : b;
        EXPECT_GE(right.xMin - left.xMax, kGap) << "page " << a.page << " at " << a.yMin << ": \"" << left.text
                                                << "\" " << left.xMax << " and \"" << right.text << "\" "
                                                << right.xMin;
      }
  }
}

// The six-column bill's text column, even narrowed for the item amounts of
// sub-totals, breaks its lines between words: every word the reader shows
// is a word as it was typed.
TEST_F(WordColumnsInOffice, SixColumnBillsBreakNoWordAcrossLines) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    if (std::string(v.billType) != "6 Column") continue;
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::set<std::string>& known = words_[v.name];
    long checked = 0;
    for (const Word& w : PdfWords(*dir_, v.name)) {
      if (w.yMin > columns.bodyBottom || w.yMax < columns.bodyTop || IsAmount(columns, w)) continue;
      const std::string bare = Bare(w.text);
      if (!Letters(bare)) continue;
      ++checked;
      EXPECT_TRUE(known.count(bare))
          << "a piece of a word: page " << w.page << " \"" << w.text << "\" at " << w.yMin;
    }
    EXPECT_GT(checked, 1000);
  }
}

// A text wrapped in its column fills each line as far as the reader lets
// it: the word that begins the next line would not have fitted at the end
// of the line before, but for the room the writer keeps for the rounding
// of readers (a fiftieth of the line and a point). Not so in a face the
// machine lacks, which the reader lays out in another.
TEST_F(WordColumnsInOffice, NoLineEndsWhereItsNextWordWouldHaveFitted) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    if (std::string(v.document) != "Bill" || v.subTotals || (v.font && std::string(v.font) == kAbsentFace)) continue;
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    const std::vector<std::string>& texts = texts_[v.name];
    const long pages = LastPage(words);
    long checked = 0;
    // The words of a line that stand in the text column.
    const auto textOf = [&](const std::vector<Word>& line) {
      std::vector<Word> text;
      for (const Word& w : line)
        if (w.xMin >= columns.textStart - 1 && w.xMax <= columns.textEnd + 0.5) text.push_back(w);
      return text;
    };
    const double kept = (columns.textEnd - columns.textStart) / 50 + 1.5;
    for (long p = 1; p <= pages; ++p) {
      const auto lines = BodyLines(words, p, columns);
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::vector<Word> line = textOf(lines[i]), next = textOf(lines[i + 1]);
        // The next line runs on from this one, at the column's start: no
        // blank line, no item number between them.
        if (line.size() < 2 || next.empty() || next.front().yMin - line.front().yMin > 20) continue;
        if (next.front().xMin > columns.textStart + 1 || lines[i + 1].front().xMin < columns.textStart - 1) continue;
        const std::string runOn = Joined(line) + " " + next.front().text;
        if (std::none_of(texts.begin(), texts.end(),
                         [&](const std::string& t) { return t.find(runOn) != std::string::npos; }))
          continue;
        ++checked;
        std::vector<double> gaps;
        for (std::size_t j = 0; j + 1 < line.size(); ++j) gaps.push_back(line[j + 1].xMin - line[j].xMax);
        std::sort(gaps.begin(), gaps.end());
        const double space = gaps[gaps.size() / 2];
        const double room = columns.textEnd - line.back().xMax;
        const double needed = space + next.front().xMax - next.front().xMin;
        EXPECT_GT(needed, room - kept) << "page " << p << ": \"" << Joined(line) << "\" ends at " << line.back().xMax
                                       << " of " << columns.textEnd << ", and \"" << next.front().text
                                       << "\" takes " << needed;
      }
    }
    EXPECT_GT(checked, 100);
  }
}

TEST_F(WordColumnsInOffice, EachPageTotalIsTheSumOfTheAmountsOnItsPage) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    if (!Paginated(v) || !v.pageTotals) continue;
    SCOPED_TRACE(v.name);
    testing::ExpectPageTotalsAreTheirPagesSums(PdfWords(*dir_, v.name), ColumnsOf(v));
  }
}

TEST_F(WordColumnsInOffice, EveryPageShowsItsNumberAndNoPageEndsWithAHeading) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    const std::vector<std::string>& headings = headings_[v.name];
    EXPECT_EQ(headings.empty(), std::string(v.document) == "List of Disbursements");
    const long pages = LastPage(words);
    for (long p = 1; p <= pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      // The page's number in its footer, below the total boxes.
      bool numbered = false;
      for (std::size_t i = 0; i + 1 < words.size(); ++i)
        numbered = numbered || (words[i].page == p && words[i].text == "Page" && words[i + 1].text == std::to_string(p) &&
                                SameLine(words[i], words[i + 1]) && words[i].yMin > columns.bodyBottom + 19);
      EXPECT_TRUE(numbered);
      const auto lines = BodyLines(words, p, columns);
      if (lines.empty()) continue;
      const std::string last = Joined(lines.back());
      for (const std::string& heading : headings)
        EXPECT_FALSE(EndsText(last, heading)) << "a heading at the foot of the page: " << heading;
    }
    // The first page's title or column headings, above its rows.
    std::string top;
    for (const Word& w : words)
      if (w.page == 1 && w.yMax <= columns.bodyTop + 1) top += (top.empty() ? "" : " ") + w.text;
    std::istringstream pieces(v.firstPage);
    for (std::string piece; std::getline(pieces, piece, '|');) EXPECT_NE(top.find(piece), std::string::npos) << top;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// What belongs together is on one page: a grade's rates under its name,
// the part and the block's heading above the first grade, and a total with
// the row before it. No page begins with a rate or a total, and none ends
// with the name of a grade, a part or the block.
TEST_F(WordColumnsInOffice, AGradesRatesAndATotalStayWithWhatTheyBelongTo) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  static const char* const kRateLabels[] = {"Hourly Rate:", "Letters In:", "Letters Out:", "Telephone Calls:",
                                            "Advocacy:", "Counsel:", "Travel and Waiting:"};
  long rateLines = 0, totalRows = 0;
  for (const Variant& v : kVariants) {
    if (!Paginated(v)) continue;
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    const std::set<std::string>& totals = totals_[v.name];
    const long pages = LastPage(words);
    for (long p = 1; p <= pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      const auto lines = BodyLines(words, p, columns);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = RowText(lines[i], columns);
        const bool rate = std::any_of(std::begin(kRateLabels), std::end(kRateLabels),
                                      [&](const char* label) { return StartsWith(text, label); });
        const bool total = totals.count(text) > 0;
        rateLines += rate;
        totalRows += total;
        if (i == 0 && p > 1) {
          EXPECT_FALSE(rate) << "a grade's rates begin the page: " << text;
          EXPECT_FALSE(total) << "a total begins the page: " << text;
        }
      }
      if (lines.empty()) continue;
      const std::string last = Joined(lines.back());
      for (const std::string& heading : blockHeadings_[v.name])
        EXPECT_FALSE(EndsText(last, heading)) << "the block's heading at the foot of the page: " << heading;
    }
  }
  // The fixture has what the check looks for: rates of every grade, totals.
  EXPECT_GT(rateLines, 200);
  EXPECT_GT(totalRows, 100);
}

// The four-column bill heads its four money columns on every page, each
// heading centred over its ruled column: the amount claimed and its VAT,
// the amount allowed and its VAT.
TEST_F(WordColumnsInOffice, TheFourColumnBillHeadsEachMoneyColumn) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  const std::vector<std::pair<std::string, int>> headings = {{"Amount", 4}, {"Amount", 6}, {"claimed", 4},
                                                             {"VAT", 5},    {"allowed", 6}, {"VAT", 7}};
  for (const Variant& v : kVariants) {
    if (std::string(v.billType) != "4 Column" || std::string(v.document) != "Bill") continue;
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    const long pages = LastPage(words);
    ASSERT_GE(pages, 3);
    for (long p = 1; p <= pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      std::vector<Word> top;
      for (const Word& w : words)
        if (w.page == p && w.yMax < columns.bodyTop) top.push_back(w);
      // Two lines, left to right: "Amount", "Amount"; "claimed", "VAT",
      // "allowed", "VAT".
      std::sort(top.begin(), top.end(), [](const Word& a, const Word& b) {
        return std::make_tuple(std::lround(a.yMin), a.xMin) < std::make_tuple(std::lround(b.yMin), b.xMin);
      });
      ASSERT_EQ(top.size(), headings.size());
      for (std::size_t i = 0; i < top.size(); ++i) {
        const auto& [text, column] = headings[i];
        EXPECT_EQ(top[i].text, text);
        const auto [left, right] = columns.money[static_cast<std::size_t>(column - 3)];
        EXPECT_GT(top[i].xMin, left + 2) << text;
        EXPECT_LT(top[i].xMax, right - 2) << text;
        EXPECT_NEAR((top[i].xMin + top[i].xMax) / 2, (left + right) / 2, 1.0) << text;
      }
    }
  }
}

// The lined documents' rules stand where the money columns that the checks
// above hold the amounts in begin and end: the amounts are inside the
// ruled columns.
TEST_F(WordColumnsInOffice, TheRulesBoundTheMoneyColumns) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    if (!Paginated(v) || !v.lined) continue;
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    std::vector<double> expected;
    for (std::size_t i = 1; i < columns.money.size(); ++i) expected.push_back(columns.money[i].first);
    expected.push_back(columns.money.back().second);
    for (long page : {1, 2}) {
      std::vector<double> rules;
      for (const auto& l : testing::LongLines(*dir_, v.name, 300, static_cast<int>(page))) rules.push_back(l[0]);
      std::sort(rules.begin(), rules.end());
      ASSERT_EQ(rules.size(), expected.size()) << "page " << page;
      for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_NEAR(rules[i], expected[i], 0.75) << "page " << page;
    }
  }
}

// The list of disbursements: its title, then its column headings, then its
// rows; each heading over its column, the amounts' headings ending where
// the amounts end; the pages after the first headed by the same headings.
TEST_F(WordColumnsInOffice, TheListOfDisbursementsHeadsItsColumnsUnderItsTitle) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  const Variant& v = *std::find_if(std::begin(kVariants), std::end(kVariants),
                                   [](const Variant& x) { return std::string(x.document) == "List of Disbursements"; });
  const Columns columns = ColumnsOf(v);
  const std::vector<Word> words = PdfWords(*dir_, v.name);
  const long pages = LastPage(words);
  ASSERT_GE(pages, 2) << "a list that runs onto a second page";
  const std::vector<std::string> kHeadings = {"No.", "Description", "Disbursement", "VAT"};
  // Each heading's box on the first page, and the right end of every amount
  // of each money column.
  std::vector<Word> firstHeadings;
  std::map<int, std::set<long>> amountEnds;  // by tab column, in tenths of points
  for (long p = 1; p <= pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const auto lines = BodyLines(words, p, columns);
    ASSERT_GE(lines.size(), 3u);
    std::vector<Word> headings;
    std::size_t rows = 0;
    if (p == 1) {
      EXPECT_EQ(Joined(lines[0]), "List of Disbursements: New RE1 File.re1");
      headings = lines[1];
      rows = 2;
      // Nothing above the title.
      for (const Word& w : words) EXPECT_FALSE(w.page == 1 && w.yMax < columns.bodyTop) << w.text;
    } else {
      for (const Word& w : words)
        if (w.page == p && w.yMax < columns.bodyTop) headings.push_back(w);
      std::sort(headings.begin(), headings.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    }
    std::vector<std::string> texts;
    for (const Word& w : headings) texts.push_back(w.text);
    ASSERT_EQ(texts, kHeadings);
    if (p == 1) firstHeadings = headings;
    for (std::size_t i = 0; i < headings.size(); ++i) {
      EXPECT_NEAR(headings[i].xMin, firstHeadings[i].xMin, 0.5) << "the headings of page 1 move: " << texts[i];
    }
    // Rows follow: an item number first.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(lines[rows].front().text[0]))) << Joined(lines[rows]);
    for (const auto& line : lines)
      for (const Word& w : line)
        if (IsAmount(columns, w)) amountEnds[ColumnOf(columns, w)].insert(std::lround(w.xMax * 10));
  }
  // The amounts of a column end where its heading ends (the first money
  // column counts as column 4 here, after the item-amount column).
  ASSERT_EQ(amountEnds.size(), 2u);
  for (const auto& [column, ends] : amountEnds) {
    const Word& heading = firstHeadings[static_cast<std::size_t>(column - 2)];
    for (long end : ends) EXPECT_NEAR(end / 10.0, heading.xMax, 0.5) << heading.text;
  }
}

}  // namespace
}  // namespace qv
