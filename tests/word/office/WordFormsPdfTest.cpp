// The documents without money columns as a court reads them: the court
// forms, the sheets, the certificates, the lists, notes and activity log and
// the two budgets of a realistic bill, exported and converted to PDF by
// LibreOffice in one run, then read back page by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"
#include "word/office/CourtBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;
using testing::TempFolder;

/// One converted document: its pages as pdftotext lays them out, its words
/// with their boxes, and its fonts.
struct Pdf {
  std::vector<std::string> pages;
  std::string bbox;
  std::string fonts;
};

/// The documents read back, by a short name of the test's own.
std::map<std::string, Pdf>& Documents() {
  static std::map<std::string, Pdf> documents;
  return documents;
}

std::string Folded(std::string text) {
  std::string out;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

/// Exports the documents, converts them in one LibreOffice run and reads
/// them back into Documents().
void ExportAndConvert(TempFolder& dir) {
  testing::ExportSetting setting;
  TempFolder exports, budget;

  GenerationEngine engine;
  ExportToWordRun run;
  run.engine = &engine;
  run.bill = testing::CourtBill();
  ASSERT_TRUE(run.bill);
  run.folder = exports.Path();
  run.writers = ProgramWordWriters();
  for (ExportBox box : {ExportBox::N252, ExportBox::N258a, ExportBox::FrontSheet, ExportBox::CLSScheduleFrontSheet,
                        ExportBox::BackSheet, ExportBox::Certificates, ExportBox::ListOfParties, ExportBox::Notes,
                        ExportBox::ActivityLog, ExportBox::ListOfReplacements, ExportBox::PrecedentH,
                        ExportBox::PrecedentHB})
    run.ticks[static_cast<std::size_t>(box)] = true;
  ASSERT_EQ(RunExportToWord(run).failed, std::vector<std::string>{});
  auto full = testing::FullBudgetBill();
  full->ExportPath(budget.Path());
  ASSERT_TRUE(ExportWordPrecedentH(engine, full));
  ASSERT_TRUE(ExportWordPrecedentHB(engine, full));

  // Copied under plain names: the office program gets no spaces to quote.
  const std::map<std::string, std::string> names = {
      {"n252", exports / DocumentExportName("N252", true)},
      {"n258a", exports / DocumentExportName("N258a", true)},
      {"front", exports / DocumentExportName("Front Sheet", true)},
      {"clsfront", exports / DocumentExportName("CLS Schedule Front Sheet", true)},
      {"back", exports / DocumentExportName("Back Sheet", true)},
      {"certificates", exports / DocumentExportName("Certificates", true)},
      {"parties", exports / DocumentExportName("List of Parties", true)},
      {"notes", exports / DocumentExportName("Notes", true)},
      {"log", exports / DocumentExportName("Activity Log", true)},
      {"replacements", exports / DocumentExportName("List of Replacements", true)},
      {"h", exports / "Precedent H.docx"},
      {"hb", exports / "Precedent HB.docx"},
      {"fullh", budget / "Precedent H.docx"},
      {"fullhb", budget / "Precedent HB.docx"},
  };
  std::vector<std::string> documents;
  for (const auto& [name, path] : names) {
    fs::copy_file(path, dir / (name + ".docx"));
    documents.push_back(dir / (name + ".docx"));
  }
  ASSERT_EQ(testing::ConvertToPdf(documents, dir.Path()), 0) << TempFolder::Get(dir / "soffice.log");
  for (const auto& [name, path] : names) {
    const std::string pdf = dir / (name + ".pdf");
    ASSERT_TRUE(fs::is_regular_file(pdf)) << name << ": " << TempFolder::Get(dir / "soffice.log");
    Pdf& read = Documents()[name];
    ASSERT_EQ(RunProgram({"pdftotext", "-layout", pdf, dir / (name + ".txt")}, 60, dir / "pdftotext.log"), 0);
    read.pages.emplace_back();
    for (char c : TempFolder::Get(dir / (name + ".txt"))) {
      if (c == '\f')
        read.pages.emplace_back();
      else
        read.pages.back().push_back(c);
    }
    if (read.pages.back().empty()) read.pages.pop_back();
    ASSERT_EQ(RunProgram({"pdftotext", "-bbox", pdf, dir / (name + ".html")}, 60, dir / "pdftotext.log"), 0);
    read.bbox = TempFolder::Get(dir / (name + ".html"));
    ASSERT_EQ(RunProgram({"pdffonts", pdf}, 60, dir / (name + ".fonts")), 0);
    read.fonts = TempFolder::Get(dir / (name + ".fonts"));
  }
}

const Pdf& Document(const std::string& name) { return Documents().at(name); }

void EveryPageShowsItsNumber() {
  SCOPED_TRACE("every page shows its number");
  const struct {
    const char* name;
    std::size_t leastPages;  // so that the numbers are counted over pages
  } documents[] = {
      {"front", 1}, {"clsfront", 1}, {"back", 1},   {"certificates", 2}, {"parties", 1}, {"notes", 2},
      {"log", 2},   {"replacements", 2}, {"h", 5}, {"hb", 9},           {"fullh", 5},   {"fullhb", 9},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const auto& pages = Document(d.name).pages;
    ASSERT_GE(pages.size(), d.leastPages);
    for (std::size_t p = 1; p <= pages.size(); ++p)
      EXPECT_NE(pages[p - 1].find("Page " + std::to_string(p) + " of " + std::to_string(pages.size())),
                std::string::npos)
          << "page " << p << ":\n" << pages[p - 1];
  }
}

void FirstPagesCarryTitlesAndFormNumbersAndTheCourtOnce() {
  SCOPED_TRACE("first pages carry titles and form numbers, the court once");
  const struct {
    const char* name;
    std::vector<const char*> shown;
  } documents[] = {
      {"n252", {"Notice of commencement of assessment of bill of costs", "N252 Notice of commencement"}},
      {"n258a", {"Request for detailed assessment", "N258A Request for detailed assessment"}},
      {"front", {"IN THE COUNTY COURT AT LEEDS", "Claim No. F12YX345"}},
      {"back", {"IN THE COUNTY COURT AT LEEDS", "Claim No. F12YX345"}},
      {"certificates", {"Certificate as to accuracy"}},
      {"parties", {"List of Parties: Smith v Northern Buses.re1"}},
      {"notes", {"Notes: Smith v Northern Buses.re1"}},
      {"log", {"Activity Log: Smith v Northern Buses.re1"}},
      {"h", {"Precedent H", "IN THE COUNTY COURT AT LEEDS", "Total (£)"}},
      {"hb", {"Estimate of costs", "IN THE COUNTY COURT AT LEEDS"}},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const std::string& first = Document(d.name).pages.at(0);
    for (const char* text : d.shown) EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  }
  // The court setting begins "IN THE" itself; no label says it again.
  for (const auto& [name, pdf] : Documents())
    for (const std::string& page : pdf.pages)
      EXPECT_EQ(Folded(page).find("in the in the"), std::string::npos) << name << ":\n" << page;
}

void TickBoxesAreBoxesInAFaceThePackageInstalls() {
  SCOPED_TRACE("tick boxes are boxes");
  const std::string ticked = "\xE2\x98\x91", empty = "\xE2\x98\x90";
  const struct {
    const char* name;
    int ticked, empty;
  } documents[] = {{"n258a", 2, 5}, {"hb", 1, 3 + 4 * 24}};  // four boxes a phase
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    std::string text;
    for (const std::string& page : Document(d.name).pages) text += page;
    auto count = [&](const std::string& what) {
      int n = 0;
      for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_GE(count(ticked), d.ticked);
    EXPECT_GE(count(empty), d.empty);
    // Not the letters a missing symbol face leaves.
    EXPECT_EQ(count("\xC3\xBE"), 0);
    EXPECT_EQ(count("\xC2\xA8"), 0);
    const std::string& fonts = Document(d.name).fonts;
    EXPECT_EQ(fonts.find("Wingdings"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  }
}

/// The lines of a page's text.
std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Whether a page holds text besides its number.
bool HoldsText(const std::string& page) {
  for (const std::string& line : Lines(page)) {
    const std::string folded = Folded(line);
    if (!folded.empty() && folded != " " && folded.find("page ") == std::string::npos) return true;
  }
  return false;
}

void BudgetTablesFitTheirPagesAndEveryRowIsNamed() {
  SCOPED_TRACE("budget tables fit their pages");
  // Each table of six phases on a page of its own, whole: its heading and
  // its last row on the same page, and no page blank.
  const struct {
    const char* name;
    std::size_t pages;
    const char* lastRow;  // of a phase table
    bool assumptionsPages;
  } documents[] = {
      {"fullh", 5, "Disbursements explained", false},
      {"h", 5, "Disbursements explained", false},
      {"fullhb", 9, "Assumptions", true},
      {"hb", 9, "Assumptions", true},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const auto& pages = Document(d.name).pages;
    ASSERT_EQ(pages.size(), d.pages);
    for (const std::string& page : pages) EXPECT_TRUE(HoldsText(page)) << "a blank page";
    for (int table = 0; table < 4; ++table) {
      const std::string& page = pages[static_cast<std::size_t>(1 + table)];
      const std::string heading = "Phases " + std::to_string(1 + 6 * table) + " to " + std::to_string(6 + 6 * table);
      EXPECT_NE(page.find(heading), std::string::npos) << page;
      EXPECT_NE(page.find(d.lastRow), std::string::npos) << heading << " runs over its page:\n" << page;
      if (d.assumptionsPages) {
        EXPECT_NE(pages[static_cast<std::size_t>(5 + table)].find("Assumptions of phases " +
                                                                   std::to_string(1 + 6 * table)),
                  std::string::npos);
      }
    }
    // A group's rows name the group: none begins with the measure alone.
    static const std::regex unnamed(R"(^\s*(incurred|est\. hours|estimated|total|hours|costs)\b)");
    for (const std::string& page : pages)
      for (const std::string& line : Lines(page)) EXPECT_FALSE(std::regex_search(line, unnamed)) << line;
  }
  // The bill's eight phases: the pages of phases 13 to 24 say they are not used.
  for (const char* name : {"h", "hb"}) {
    SCOPED_TRACE(name);
    const auto& pages = Document(name).pages;
    for (const auto& [page, note] : std::vector<std::pair<std::size_t, std::string>>{
             {1, ""}, {2, ""}, {3, "Phases 13 to 18 are not used in this budget."},
             {4, "Phases 19 to 24 are not used in this budget."}}) {
      if (note.empty()) {
        EXPECT_EQ(pages[page].find("not used in this budget"), std::string::npos) << pages[page];
      } else {
        EXPECT_NE(pages[page].find(note), std::string::npos) << pages[page];
      }
      if (std::string(name) == "hb" && !note.empty()) {
        EXPECT_NE(pages[page + 4].find(note), std::string::npos) << pages[page + 4];
      }
    }
  }
}

void BudgetSummaryHoldsEveryTotal() {
  SCOPED_TRACE("the budget's summary");
  // The full budget, worked out by hand: each phase's time is 123:45 of
  // each group at 150.00 to 325.00 an hour (1,900.00 in all; the parts
  // charge no VAT), 235,125.00 incurred and as much estimated; its incurred
  // disbursement is 1,234.56 with VAT, its estimated ones 2,345.67 and
  // counsel's 12,500.00. Twenty-four phases.
  const std::vector<std::string> full = {
      "incurred 29,629.44 5,643,000.00 5,672,629.44",
      "estimated 356,296.08 5,643,000.00 5,999,296.08",
      "total 385,925.52 11,286,000.00 11,671,925.52",
  };
  const struct {
    const char* name;
    std::vector<std::string> rows;  // under Disbursements, Time costs and Total
    const char* exclusions;
  } documents[] = {
      {"fullh", full, "other exclusions: interest on costs"},
      // The sample bill's parts belong to no phase: a budget of nothing.
      {"h", {"incurred", "estimated", "total"}, "other exclusions:"},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const std::string& first = Document(d.name).pages.at(0);
    std::vector<std::string> lines;
    for (const std::string& line : Lines(first)) {
      std::string folded = Folded(line);
      while (!folded.empty() && folded.front() == ' ') folded.erase(0, 1);
      while (!folded.empty() && folded.back() == ' ') folded.pop_back();
      lines.push_back(folded);
    }
    const auto heading = std::find(lines.begin(), lines.end(), "disbursements (£) time costs (£) total (£)");
    ASSERT_NE(heading, lines.end()) << first;
    ASSERT_GT(lines.end() - heading, 3) << first;
    for (std::size_t row = 0; row < d.rows.size(); ++row) EXPECT_EQ(heading[1 + row], d.rows[row]) << first;
    EXPECT_NE(std::find(lines.begin(), lines.end(), d.exclusions), lines.end()) << first;
  }
}

/// The right end, in points, of the line of a document's first page that
/// ends with the word given.
double RightEndOfLineEndingWith(const std::string& bbox, const std::string& word) {
  static const std::regex wordBox(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  const std::string firstPage = bbox.substr(0, bbox.find("</page>"));
  for (auto it = std::sregex_iterator(firstPage.begin(), firstPage.end(), wordBox); it != std::sregex_iterator(); ++it)
    if ((*it)[5] == word) return std::stod((*it)[3]);
  return -1;
}

void SheetsCertificatesAndTheRequestReadAsWritten() {
  SCOPED_TRACE("sheets, certificates and the request");
  // "Claim No." at the right margin of the sheets (A4, right margin 850 twips).
  const double rightMargin = 595.3 - 850 / 20.0;
  for (const char* name : {"front", "back", "clsfront"})
    EXPECT_NEAR(RightEndOfLineEndingWith(Document(name).bbox, "F12YX345"), rightMargin, 2.0) << name;
  // Every set of certificates is signed and dated.
  for (const std::string& page : Document("certificates").pages) {
    const auto signedAt = page.find("Signed. . .");
    ASSERT_NE(signedAt, std::string::npos) << page;
    EXPECT_NE(page.find("Dated. . .", signedAt), std::string::npos) << page;
  }
  // Without a signatory the request leaves a line to sign on, and its
  // hearing sentence ends.
  const std::string request = Folded(Document("n258a").pages.at(0));
  EXPECT_EQ(request.find("i, ,"), std::string::npos);
  EXPECT_NE(request.find("i, ........................................, the solicitor"), std::string::npos) << request;
  EXPECT_NE(request.find("the hearing will take 1 hr 30 mins."), std::string::npos) << request;
}

// One export and one conversion serve every check: LibreOffice is slow to
// start.
TEST(FormsInOffice, ReadAsACourtReadsThem) {
  TempFolder dir;
  ExportAndConvert(dir);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EveryPageShowsItsNumber();
  FirstPagesCarryTitlesAndFormNumbersAndTheCourtOnce();
  TickBoxesAreBoxesInAFaceThePackageInstalls();
  BudgetTablesFitTheirPagesAndEveryRowIsNamed();
  BudgetSummaryHoldsEveryTotal();
  SheetsCertificatesAndTheRequestReadAsWritten();
}

}  // namespace
}  // namespace qv
