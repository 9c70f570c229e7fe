// A long bill's summary ends whole. The summary begins a page of its own,
// under the page summaries, a line for every page before it; so a bill a
// page longer moves the summary's last "Total:" a line down. Each document
// is written at the length at which that total no longer fits its page,
// and LibreOffice then shows it below the line above it, the summary's
// closing lines having gone to the next page together; no page begins with
// a total or a VAT line of a summary, and each page's totals are still the
// sums of what stands on it. The bill in six columns with sub-totals and
// in three with the rates under each part's heading, and its estimate
// (whose summary lines the CLS schedule draws alike), in Courier New and
// in Times New Roman.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/BillBuilder.h"
#include "support/BillPages.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdExportWordBill.h"
#include "word/mdExportWordEstimate.h"
#include "word/office/PdfWords.h"
#include "word/office/RealisticBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::BodyLines;
using testing::Columns;
using testing::Joined;
using testing::PdfWords;
using testing::RowText;
using testing::TempFolder;
using testing::Word;

struct Variant {
  const char* name;
  const char* document;  // "Bill" or "Estimate"
  const char* billType;
  bool subTotals;
  bool ratesInPartHeaders;
  const char* font;
  // The entries of the long bill at which the summary's total no longer
  // fits its page, as last found: where the search begins and, while the
  // documents are laid out as they are, ends.
  int entries;
};

const Variant kVariants[] = {
    {"bill6-courier", "Bill", "6 Column", true, false, "Courier New", 130},
    {"bill6-times", "Bill", "6 Column", true, false, "Times New Roman", 51},
    {"bill3-courier", "Bill", "3 Column", false, true, "Courier New", 171},
    {"bill3-times", "Bill", "3 Column", false, true, "Times New Roman", 241},
    {"estimate-courier", "Estimate", "3 Column", false, true, "Courier New", 293},
    {"estimate-times", "Estimate", "3 Column", false, true, "Times New Roman", 402},
};

/// Writes the variant's document of a long bill of that many entries into
/// the folder; the document's path.
std::string Write(const Variant& v, int entries, const std::string& folder) {
  testing::BillBuilder builder;
  testing::FillLongBill(builder, entries);
  clsPROBill& bill = builder.Bill();
  bill.BillType(v.billType);
  bill.UseLinedTemplates(true);
  bill.SubTotals(v.subTotals);
  bill.VATOnIndividualItems(true);
  bill.DrawPageTotals(true);
  bill.IncludeRatesApplied(v.ratesInPartHeaders);
  bill.RatesAppliedInPartHeader(v.ratesInPartHeaders);
  bill.ExportPath(folder);
  GenerationEngine engine;
  const std::string document = v.document;
  if (document == "Bill") {
    EXPECT_TRUE(ExportWordBill(engine, builder.Shared()));
    return folder + "/04 - Bill.docx";
  }
  EXPECT_TRUE(ExportWordEstimate(engine, builder.Shared()));
  return folder + "/07 - Estimate.docx";
}

/// Whether a piece of a body dump is the summary's "Total:" line.
bool IsTotal(const std::string& piece) { return testing::Unmarked(piece).rfind("→→Total:→", 0) == 0; }

/// Whether a piece of a body dump holds no text: an empty row, or boxes
/// alone.
bool IsBlank(const std::string& piece) { return piece.find_first_not_of(" ") == std::string::npos; }

/// Whether the writer broke a page at the summary's close: the page of the
/// summary's last "Total:" begins where the page before ran out of lines
/// (no page break typed before it), and the lines above the total on it,
/// but the blank one right before it, would have fitted on the page
/// before, so that the total alone made the page break there. It holds as
/// well when the total is kept with the line above it (the summary's
/// closing lines then begin the page together) as when it is not (the
/// total then begins the page), so it finds the same lengths either way.
bool BreaksAtTheTotal(const std::string& document) {
  std::vector<std::string> body;
  std::istringstream dump(testing::DumpDocx(document));
  for (std::string line; std::getline(dump, line);) body.push_back(line);
  const std::vector<testing::PagesShown::Piece> pieces = testing::ReadPages(body).pieces;
  std::size_t total = pieces.size();
  std::map<long, long> used;  // lines by page
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    used[pieces[i].page] += pieces[i].lines;
    if (IsTotal(pieces[i].text)) total = i;
  }
  if (total == pieces.size() || pieces[total].page < 2) return false;
  // A page holds as many lines as the fullest.
  long perPage = 0;
  for (const auto& [page, lines] : used) perPage = std::max(perPage, lines);
  const long page = pieces[total].page;
  long above = 0;
  std::size_t first = total;
  for (; first > 0 && pieces[first - 1].page == page; --first) above += pieces[first - 1].lines;
  // A page that a page break typed before it begins holds what it holds.
  if (pieces[first].afterPageBreak) return false;
  if (total > 0 && pieces[total - 1].page == page && IsBlank(pieces[total - 1].text)) above -= pieces[total - 1].lines;
  return above <= perPage - used[page - 1];
}

/// Writes the variant's document at a length at which its page breaks at
/// the summary's close: the variant's own count of entries while that
/// holds, otherwise the nearest count that does (documents written one by
/// one, a few seconds each; a count found so is worth recording in the
/// variant). The document's path.
std::string WrittenAtTheBreak(const Variant& v, const std::string& folder) {
  constexpr int kTries = 40;
  for (int tried = 0; tried <= kTries; ++tried) {
    // The count, then one more, one fewer, two more...
    const int entries = v.entries + (tried % 2 ? (tried + 1) / 2 : -(tried / 2));
    const std::string document = Write(v, entries, folder);
    if (!BreaksAtTheTotal(document)) continue;
    if (tried > 0) std::cout << v.name << ": the page breaks at the summary's close at " << entries << " entries\n";
    return document;
  }
  ADD_FAILURE() << "no length within " << kTries / 2 << " entries of " << v.entries
                << " breaks the page at the summary's close";
  return Write(v, v.entries, folder);
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

/// A line that closes a summary: its total, or the VAT on the line above.
bool ClosingLine(const std::string& rowText) {
  return StartsWith(rowText, "Total:") || StartsWith(rowText, "VAT Thereon");
}

TEST(WordSummaryInOffice, TheSummarysTotalStaysWithTheLineAboveIt) {
  testing::FakeContext fake;
  fake.context.ProgramFolder = fs::path(QV_TEMPLATES_DIR).parent_path().string();
  fake.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  TempFolder dir;
  std::vector<std::string> documents;
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    fake.databases.PreferencesDatabase->BillFontName(v.font);
    const std::string folder = dir / v.name;
    fs::create_directory(folder);
    documents.push_back(dir / (std::string(v.name) + ".docx"));
    fs::copy_file(WrittenAtTheBreak(v, folder), documents.back());
  }
  ASSERT_EQ(testing::ConvertToPdf(documents, dir.Path()), 0) << TempFolder::Get(dir / "soffice.log");

  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const Columns columns = testing::ColumnsOf(v.document, v.billType, true);
    const std::vector<Word> words = PdfWords(dir, v.name);
    const long pages = testing::LastPage(words);
    ASSERT_GE(pages, 10) << "a long document";
    // No page begins with a summary's closing line, so that none holds
    // a total without the line above it.
    long totals = 0;
    for (long p = 1; p <= pages; ++p) {
      const auto lines = BodyLines(words, p, columns);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = RowText(lines[i], columns);
        totals += StartsWith(text, "Total:");
        if (i == 0 && p > 1) {
          EXPECT_FALSE(ClosingLine(text)) << "page " << p << " begins with " << Joined(lines[i]);
        }
      }
    }
    EXPECT_GE(totals, 1);
    testing::ExpectPageTotalsAreTheirPagesSums(words, columns);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
