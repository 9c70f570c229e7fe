// The shipped Word templates open in an office suite, and amounts typed at
// their money columns stay on their row, in column order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxDocument.h"
#include "word/clsMSWord.h"
#include "word/mdDocumentExportNames.h"
#include "word/office/PdfLines.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string TemplateFile(const std::string& name) { return std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx"; }

/// The text of a PDF, laid out as on the page.
std::string PdfText(const TempFolder& dir, const std::string& stem) {
  const std::string txt = dir / (stem + ".txt");
  if (testing::RunProgram({"pdftotext", "-layout", dir / (stem + ".pdf"), txt}, 60, dir / "pdftotext.log") != 0)
    return "<pdftotext failed>";
  return TempFolder::Get(txt);
}

/// The character column of a byte offset in a line of UTF-8 text.
long Column(const std::string& line, std::size_t bytes) {
  long column = 0;
  for (std::size_t i = 0; i < bytes && i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

TEST(WordTemplatesInOffice, EveryTemplateConverts) {
  TempFolder dir;
  std::vector<std::string> documents, names;
  for (const std::string& name : WordTemplateNames())
    if (fs::exists(TemplateFile(name))) {
      // Copied under plain names: the office program gets no spaces to quote.
      const std::string copy = dir / ("t" + std::to_string(documents.size()) + ".docx");
      fs::copy_file(TemplateFile(name), copy);
      documents.push_back(copy);
      names.push_back(name);
    }
  ASSERT_FALSE(documents.empty());
  ASSERT_EQ(testing::ConvertToPdf(documents, dir.Path()), 0) << TempFolder::Get(dir / "soffice.log");
  // The column rules of the lined templates, drawn in the page header, stand
  // upright (an office program may turn a line whose ends it reads a little
  // apart) and complete: from beside the column headings, above the body,
  // down to the foot of the body, ending above the page-total boxes.
  const std::map<std::string, std::size_t> rules = {{"Bill 3 Column Lined", 4},
                                                    {"Bill 4 Column Lined", 5},
                                                    {"Bill 6 Column Lined", 7},
                                                    {"CLS Schedule Lined", 4},
                                                    {"Estimate Lined", 4}};
  for (std::size_t i = 0; i < documents.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const std::string stem = "t" + std::to_string(i);
    ASSERT_TRUE(fs::is_regular_file(dir / (stem + ".pdf"))) << documents[i];
    const auto lined = rules.find(names[i]);
    if (lined == rules.end()) continue;
    DocxDocument doc;
    ASSERT_FALSE(doc.Open(documents[i]));
    DocxDocument::Layout layout;
    ASSERT_FALSE(doc.ReadLayout(layout));
    const double bodyTop = layout.marginTop / 20.0, bodyBottom = (layout.pageHeight - layout.marginBottom) / 20.0;
    // The boxes stand 715 points below the top margin, or right below a
    // shorter page's body.
    const double boxesTop = std::min(bodyTop + 715, bodyBottom);
    const auto lines = testing::LongLines(dir, stem, 300);
    EXPECT_EQ(lines.size(), lined->second);
    for (const auto& l : lines) {
      const std::string where = std::to_string(l[0]) + "," + std::to_string(l[1]) + " to " + std::to_string(l[2]) +
                                "," + std::to_string(l[3]);
      EXPECT_LT(std::fabs(l[2] - l[0]), 1.0) << "a rule not upright: " << where;
      EXPECT_LT(std::min(l[1], l[3]), bodyTop - 20) << "a rule that starts in the body: " << where;
      EXPECT_GT(std::max(l[1], l[3]), bodyBottom - 6) << "a rule that stops short of the body's foot: " << where;
      EXPECT_LE(std::max(l[1], l[3]), boxesTop + 0.5) << "a rule through the page-total boxes: " << where;
    }
  }
}

TEST(WordTemplatesInOffice, AmountsStayOnTheirRowInColumnOrder) {
  struct Case {
    const char* name;
    int moneyColumns;  // from column 3
    int headerBoxes;
  } cases[] = {
      {"Bill 3 Column Lined", 4, 3},
      {"Bill 4 Column Unlined", 5, 0},
      {"Bill 6 Column Lined", 7, 6},
      {"CLS Schedule Lined", 4, 3},
      {"List of Disbursements", 2, 0},
  };
  testing::FakeContext fake;
  TempFolder dir;
  std::vector<std::string> documents;
  for (const auto& c : cases) {
    const std::string path = dir / ("d" + std::to_string(documents.size()) + ".docx");
    fs::copy_file(TemplateFile(c.name), path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    clsMSWord word("Times New Roman", 12);
    word.OpenDocument(path);
    word.AddRow(false);
    word.NextColumn();
    word.SetText("1", false, false, false, false);
    word.NextColumn();
    word.SetText("Short text", false, false, false, false);
    for (int k = 0; k < c.moneyColumns; ++k) {
      word.NextColumn();
      // Five figures: as wide as an amount of a six-column bill's item runs.
      word.SetText(std::string(5, static_cast<char>('1' + k)) + ".99", false, false, true, false);
    }
    for (int b = 1; b <= c.headerBoxes; ++b)
      word.EditHeaderTextbox("Col" + std::to_string(b), "Head" + std::to_string(b));
    ASSERT_TRUE(word.SaveAndClose()) << c.name;
    documents.push_back(path);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
  ASSERT_EQ(testing::ConvertToPdf(documents, dir.Path()), 0) << TempFolder::Get(dir / "soffice.log");

  for (std::size_t i = 0; i < documents.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string text = PdfText(dir, "d" + std::to_string(i));
    std::istringstream lines(text);
    std::string line, row, headings;
    while (std::getline(lines, line)) {
      if (line.find("Short text") != std::string::npos) row = line;
      if (line.find("Head1") != std::string::npos) headings = line;
    }
    ASSERT_FALSE(row.empty()) << text;
    std::size_t at = row.find("Short text");
    std::vector<long> amountEnds;
    for (int k = 0; k < c.moneyColumns; ++k) {
      const std::string amount = std::string(2, static_cast<char>('1' + k)) + "," +
                                 std::string(3, static_cast<char>('1' + k)) + ".99";
      const std::size_t found = row.find(amount);
      ASSERT_NE(found, std::string::npos) << amount << " not on the row:\n" << text;
      EXPECT_GT(found, at) << amount << "\n" << text;
      at = found;
      amountEnds.push_back(Column(row, found + amount.size()));
    }
    if (c.headerBoxes > 0) {
      ASSERT_FALSE(headings.empty()) << text;
      // Each heading stands over its money column (the boxes begin at the
      // column after the item amount's): it ends past the amount of the
      // column before and no later than its own amount.
      for (int b = 1; b <= c.headerBoxes; ++b) {
        const std::string head = "Head" + std::to_string(b);
        const std::size_t found = headings.find(head);
        ASSERT_NE(found, std::string::npos) << head << "\n" << text;
        const long end = Column(headings, found + head.size());
        EXPECT_GT(end, amountEnds[b - 1]) << head << "\n" << text;
        EXPECT_LE(end, amountEnds[b] + 1) << head << "\n" << text;
      }
    }
  }
}

TEST(WordTemplatesInOffice, TheLongBudgetKeepsEachSixPhasesAssumptionsOnTheirPage) {
  testing::FakeContext fake;
  TempFolder dir;
  const std::string path = dir / "hb.docx";
  fs::copy_file(TemplateFile("Precedent HB"), path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  clsMSWord word("Arial", 10);
  word.OpenDocument(path);
  for (int n = 1; n <= 24; ++n) {
    const std::string slot = std::to_string(n);
    word.DoReplace("{SectionName" + slot + "}", "Phase name of slot " + slot, false, false, true);
    // The longest assumptions the writer lets through: 900 characters.
    std::string assumptions = "Assumed" + slot + " ";
    while (assumptions.size() < 900) assumptions += "the claim settles after disclosure ";
    word.DoReplace("{Assumptions" + slot + "}", assumptions.substr(0, 900), false, false, true);
    word.DoReplace("{DibsExplanation" + slot + "}", std::string(60, 'x'), false, false, true);
    word.DoReplace("{SectionAssumptionsPointer" + slot + "}", "Please see page " + std::to_string(6 + (n - 1) / 6),
                   false, false, true);
  }
  ASSERT_TRUE(word.SaveAndClose());
  ASSERT_EQ(testing::ConvertToPdf({path}, dir.Path()), 0) << TempFolder::Get(dir / "soffice.log");
  const std::string text = PdfText(dir, "hb");
  std::vector<std::string> pages(1);
  for (char ch : text) {
    if (ch == '\f') pages.emplace_back();
    else pages.back() += ch;
  }
  ASSERT_GE(pages.size(), 9u) << text;
  for (int n = 1; n <= 24; ++n) {
    const std::size_t page = 6 + (n - 1) / 6;
    EXPECT_NE(pages[page - 1].find("Assumed" + std::to_string(n) + " "), std::string::npos)
        << "slot " << n << " not on page " << page << ":\n" << pages[page - 1];
  }
}

}  // namespace
}  // namespace qv
