// The tabbed documents of a realistic bill as LibreOffice lays them out,
// read back word by word with their positions: every description stays in
// its text column, every amount stands in its own column on a line of its
// row's text, and each page's total boxes are the sums of the amounts on
// that page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/values/Money.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxDocument.h"
#include "word/mdExportWordBill.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordListOfDisbursements.h"
#include "word/mdExportWordSchedules.h"
#include "word/office/RealisticBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";
constexpr const char* kProfitCostsFirst = "Profit Costs - Disbursements - VAT";

/// A word of a PDF page and its box, in points from the page's top left.
struct Word {
  long page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};

std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"}};
  for (const auto& [entity, plain] : entities)
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), plain);
  return text;
}

/// The words of a PDF with their boxes (pdftotext -bbox).
std::vector<Word> PdfWords(const TempFolder& dir, const std::string& stem) {
  const std::string html = dir / (stem + ".bbox");
  EXPECT_EQ(testing::RunProgram({"pdftotext", "-bbox", dir / (stem + ".pdf"), html}, 60, dir / "pdftotext.log"), 0);
  std::vector<Word> words;
  const std::string text = TempFolder::Get(html);
  static const std::regex kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  long page = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t nextPage = text.find("<page ", at);
    const std::size_t nextWord = text.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage != std::string::npos && nextPage < nextWord) {
      ++page;
      at = nextPage + 1;
      continue;
    }
    const std::size_t end = text.find("</word>", nextWord);
    std::smatch m;
    const std::string one = text.substr(nextWord, end + 7 - nextWord);
    if (std::regex_match(one, m, kWord))
      words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
    at = end;
  }
  return words;
}

bool StartsWithPound(const std::string& word) { return word.rfind("\xC2\xA3", 0) == 0; }

Money AmountOf(std::string word) {
  word.erase(0, 2);
  for (auto comma = word.find(','); comma != std::string::npos; comma = word.find(',')) word.erase(comma, 1);
  return Money::Parse(word).value_or(Money());
}

/// Where a tabbed document's columns stand, in points from the page's left
/// edge: the end of its text column, then the bounds of its item-amount
/// column and of each money column, left to right (tab columns 3 on).
struct Columns {
  double textEnd = 0;
  std::vector<std::pair<double, double>> money;  // tab column 3 first
  double bodyTop = 0, bodyBottom = 0;             // points from the page's top
};

/// The columns of a template: its page and text column as its layout gives
/// them; the money columns of `width` twips from `firstRule` (twips from the
/// left margin), the item-amount column ending there.
Columns ColumnsOf(const std::string& templateName, long firstRule, long width, int count) {
  Columns c;
  DocxDocument doc;
  EXPECT_FALSE(doc.Open(std::string(QV_TEMPLATES_DIR) + "/" + templateName + ".docx"));
  DocxDocument::Layout layout;
  EXPECT_FALSE(doc.ReadLayout(layout));
  const double left = layout.marginLeft / 20.0;
  c.textEnd = left + (layout.pageWidth - layout.marginLeft - layout.marginRight - layout.rightIndent) / 20.0;
  c.money.push_back({c.textEnd - 50, left + firstRule / 20.0});
  for (int i = 0; i < count; ++i)
    c.money.push_back({left + (firstRule + i * width) / 20.0, left + (firstRule + (i + 1) * width) / 20.0});
  c.bodyTop = layout.marginTop / 20.0;
  c.bodyBottom = (layout.pageHeight - layout.marginBottom) / 20.0;
  return c;
}

/// An amount of a column: money that ends past the text column (in the text,
/// as "Hourly Rate: £250.00", money is text).
bool IsAmount(const Columns& c, const Word& w) { return StartsWithPound(w.text) && w.xMax > c.textEnd; }

/// The tab column (3 on) whose bounds hold the word's right end, or 0.
int ColumnOf(const Columns& c, const Word& w) {
  for (std::size_t i = 0; i < c.money.size(); ++i)
    if (w.xMax > c.money[i].first && w.xMax <= c.money[i].second + 0.5) return static_cast<int>(i) + 3;
  return 0;
}

bool SameLine(const Word& a, const Word& b) { return a.page == b.page && std::fabs(a.yMin - b.yMin) < 1.0; }

struct Variant {
  const char* name;
  const char* document;  // "Bill", "CLS Schedule", "Estimate"
  const char* billType;
  bool lined;
  const char* order;
  bool subTotals;
  bool vatOnItems;
};

// Every layout, lined and unlined, both column orders, sub-totals on and off.
const Variant kVariants[] = {
    {"bill3", "Bill", "3 Column", true, kVATFirst, false, true},
    {"bill3u", "Bill", "3 Column", false, kProfitCostsFirst, true, false},
    {"bill4", "Bill", "4 Column", true, kVATFirst, true, true},
    {"bill4u", "Bill", "4 Column", false, kVATFirst, false, false},
    {"bill6", "Bill", "6 Column", true, kProfitCostsFirst, false, true},
    {"bill6u", "Bill", "6 Column", false, kVATFirst, true, false},
    {"cls", "CLS Schedule", "3 Column", true, kVATFirst, true, true},
    {"clsu", "CLS Schedule", "3 Column", false, kProfitCostsFirst, false, false},
    {"estimate", "Estimate", "3 Column", true, kProfitCostsFirst, false, false},
    {"estimateu", "Estimate", "3 Column", false, kVATFirst, true, true},
};

std::string TemplateOf(const Variant& v) {
  const std::string lined = v.lined ? " Lined" : " Unlined";
  if (std::string(v.document) == "Bill") return "Bill " + std::string(v.billType).substr(0, 1) + " Column" + lined;
  return v.document + lined;
}

Columns ColumnsOf(const Variant& v) {
  const std::string name = TemplateOf(v);
  if (std::string(v.document) == "Bill" && std::string(v.billType) == "6 Column") return ColumnsOf(name, 2922, 1300, 6);
  if (std::string(v.document) == "Bill" && std::string(v.billType) == "4 Column") return ColumnsOf(name, 6890, 1500, 2);
  return ColumnsOf(name, 5390, 1500, 3);
}

/// The documents of every variant written from one realistic bill and
/// converted in one run of the office program.
class WordColumnsInOffice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fake_ = new testing::FakeContext;
    fake_->context.ProgramFolder = fs::path(QV_TEMPLATES_DIR).parent_path().string();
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
      bill.DrawPageTotals(true);
      const std::string exports = *dir_ / v.name;
      fs::create_directory(exports);
      bill.ExportPath(exports);
      GenerationEngine engine;
      const std::string document = v.document;
      bool written = false;
      std::string file;
      if (document == "Bill") {
        written = ExportWordBill(engine, builder.Shared());
        file = "04 - Bill.docx";
      } else if (document == "CLS Schedule") {
        written = ExportWordCLSSchedule(engine, builder.Shared());
        file = "06 - CLS Schedule.docx";
      } else {
        written = ExportWordEstimate(engine, builder.Shared());
        file = "07 - Estimate.docx";
      }
      EXPECT_TRUE(written) << v.name;
      const std::string copy = *dir_ / (std::string(v.name) + ".docx");
      fs::copy_file(exports + "/" + file, copy);
      documents.push_back(copy);
    }
    converted_ = testing::ConvertToPdf(documents, dir_->Path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete fake_;
  }

  static testing::FakeContext* fake_;
  static TempFolder* dir_;
  static int converted_;
};

testing::FakeContext* WordColumnsInOffice::fake_ = nullptr;
TempFolder* WordColumnsInOffice::dir_ = nullptr;
int WordColumnsInOffice::converted_ = -1;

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
        EXPECT_LE(w.xMax, columns.textEnd + 0.5) << "text past its column: " << where;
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
    }
    EXPECT_GE(pages, 3) << "the rows fill several pages";
    EXPECT_GT(amounts, 40);
  }
}

TEST_F(WordColumnsInOffice, EachPageTotalIsTheSumOfTheAmountsOnItsPage) {
  ASSERT_EQ(converted_, 0) << TempFolder::Get(*dir_ / "soffice.log");
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const Columns columns = ColumnsOf(v);
    const std::vector<Word> words = PdfWords(*dir_, v.name);
    std::map<long, std::map<int, Money>> sums, boxes;  // by page, then column
    for (const Word& w : words) {
      if (!IsAmount(columns, w) || w.yMax < columns.bodyTop) continue;
      const int column = ColumnOf(columns, w);
      if (column <= 3) continue;  // the item amounts count in no total
      if (w.yMin > columns.bodyBottom) {
        boxes[w.page][column] += AmountOf(w.text);
        continue;
      }
      // The page summaries ("Page 2", "Totals:") count in no page's total.
      bool summary = false;
      for (const Word& other : words)
        if (SameLine(w, other) && other.xMax < columns.textEnd && (other.text == "Page" || other.text == "Totals:"))
          summary = true;
      if (!summary) sums[w.page][column] += AmountOf(w.text);
    }
    ASSERT_FALSE(boxes.empty());
    for (const auto& [page, byColumn] : sums)
      for (const auto& [column, sum] : byColumn)
        EXPECT_EQ(boxes[page][column].ToCurrency(2), sum.ToCurrency(2)) << "page " << page << " column " << column;
    for (const auto& [page, byColumn] : boxes)
      for (const auto& [column, box] : byColumn)
        EXPECT_EQ(sums[page][column].ToCurrency(2), box.ToCurrency(2)) << "page " << page << " column " << column;
  }
}

}  // namespace
}  // namespace qv
