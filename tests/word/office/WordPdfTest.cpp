// A document written by the program opens in an office suite: LibreOffice
// converts it to PDF, and a PDF reader of its own reads the typed text back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>
#include <string>

#include "model/values/Money.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/clsMSWord.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

using testing::DocxFixture;
using testing::RunProgram;
using testing::Paragraph;
using testing::TextRun;
using testing::TempFolder;

TEST(WordDocumentInOffice, ConvertsToPdfWithTheTypedText) {
  testing::FakeContext fake;
  TempFolder dir;
  const std::string document = dir / "Bill.docx";
  DocxFixture fixture;
  fixture.body = Paragraph(TextRun("Bill of costs of {ClientName}", "<w:b/>")) +
                 "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" "
                 "w:type=\"dxa\"/></w:tcPr><w:p>" +
                 TextRun("Court: {Court}") + "</w:p></w:tc></w:tr></w:tbl>" + Paragraph("");
  fixture.headers = {Paragraph(TextRun("Reference {Ref}"))};
  fixture.Write(document);

  clsMSWord word("Times New Roman", 11);
  word.OpenDocument(document);
  word.DoReplace("{ClientName}", "Ann Smith", false, false, false);
  word.DoReplace("{court}", "County Court at Leeds", false, false, false);
  word.DoReplaceWithinHeader("{Ref}", "AB/123");
  word.AddRow(false);
  word.SetText("1", false, false, false, false);
  word.NextColumn();
  word.SetText("Attendance on client\r\nby telephone", false, false, false, false);
  word.MoveColumns(2);
  word.SetText("1234.5", true, false, true, true);
  word.AddRow(true);
  word.HorizontalLine();
  word.PageBreak();
  word.AddRow(true);
  word.SetText("Second page", false, true, false, false);
  word.StartSuperScript();
  word.SetText(" [1]", false, false, false, false);
  word.EndSuperScript();
  ASSERT_TRUE(word.SaveAndClose());
  EXPECT_TRUE(fake.messages.shown.empty());

  const std::string profile = dir / "profile";
  ASSERT_EQ(RunProgram({"soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", "pdf", "--outdir", dir.Path(), document},
                       240, dir / "soffice.log"),
            0)
      << TempFolder::Get(dir / "soffice.log");
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "Bill.pdf")) << TempFolder::Get(dir / "soffice.log");
  ASSERT_EQ(RunProgram({"pdftotext", "-layout", dir / "Bill.pdf", dir / "Bill.txt"}, 60, dir / "pdftotext.log"), 0)
      << TempFolder::Get(dir / "pdftotext.log");
  const std::string text = TempFolder::Get(dir / "Bill.txt");
  for (const char* expected : {"Bill of costs of Ann Smith", "Court: County Court at Leeds", "Reference AB/123",
                               "Attendance on client", "by telephone", "\xC2\xA3" "1,234.50", "Second page", "[1]"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The page break starts a second page.
  EXPECT_NE(text.find('\f'), std::string::npos);
  EXPECT_LT(text.find("1,234.50"), text.find('\f'));
  EXPECT_GT(text.find("Second page"), text.find('\f'));
}

/// The document converted to PDF by LibreOffice (private profile, time
/// limit) and read back, one text a page.
std::vector<std::string> PdfPages(TempFolder& dir, const std::string& document, const std::string& name) {
  const std::string profile = dir / ("profile-" + name);
  EXPECT_EQ(RunProgram({"soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", "pdf", "--outdir", dir.Path(), document},
                       240, dir / "soffice.log"),
            0)
      << TempFolder::Get(dir / "soffice.log");
  const std::string pdf = dir / (name + ".pdf");
  if (!std::filesystem::is_regular_file(pdf)) {
    ADD_FAILURE() << "no PDF made: " << TempFolder::Get(dir / "soffice.log");
    return {};
  }
  EXPECT_EQ(RunProgram({"pdftotext", "-layout", pdf, dir / (name + ".txt")}, 60, dir / "pdftotext.log"), 0)
      << TempFolder::Get(dir / "pdftotext.log");
  std::vector<std::string> pages;
  std::string page;
  for (char c : TempFolder::Get(dir / (name + ".txt"))) {
    if (c == '\f') {
      pages.push_back(page);
      page.clear();
    } else {
      page.push_back(c);
    }
  }
  return pages;
}

/// The path of a shipped Word template.
std::string TemplateFile(const std::string& name) { return std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx"; }

/// Item texts of many lengths, with the punctuation and accented letters
/// of real bills and now and then a line of their own.
std::string ItemText(std::uint32_t& seed) {
  static const char* const kWords[] = {
      "Attendance", "on", "client", "perusing", "and", "considering", "correspondence", "from", "the",
      "Defendant's", "solicitors", "(regarding", "disclosure),", "telephone", "call", "to", "counsel;",
      "drafting", "witness", "statement", "of", "Mr", "Zoë", "Brontë,", "schedule", "exhibits", "—",
      "reviewing", "medical", "records", "(300", "pages)", "letter", "expert:", "café", "invoice", "re",
      "hearing", "at", "Leeds", "County", "Court.", "WWWWWWWW", "iiiiiiii", "costs-budget", "n/a"};
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  const std::uint32_t words = 3 + next() % 60;
  std::string text;
  for (std::uint32_t i = 0; i < words; ++i) {
    if (!text.empty()) text += next() % 23 == 0 ? "\r\n" : " ";
    text += kWords[next() % (sizeof kWords / sizeof *kWords)];
  }
  return text;
}

// A 30-page bill written with pagination into the shipped bill templates:
// LibreOffice gives it the pages the wrapper counted, each page shows the
// amounts counted on it, and its boxes show that page's totals.
TEST(WordDocumentInOffice, PagesAndPageTotalsAreTheOnesCounted) {
  const struct {
    const char* name;
    const char* templateName;
    long moneyColumns;  // tab columns 3 on
    bool sixColumn;
  } bills[] = {
      {"Bill3", "Bill 3 Column Lined", 4, false},
      {"Bill6", "Bill 6 Column Lined", 7, true},
  };
  for (const auto& bill : bills) {
    SCOPED_TRACE(bill.name);
    testing::FakeContext fake;
    TempFolder dir;
    const std::string document = dir / (std::string(bill.name) + ".docx");
    std::filesystem::copy_file(TemplateFile(bill.templateName), document);
    std::filesystem::permissions(document, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const long moneyColumns = bill.moneyColumns;
    clsMSWord word("Times New Roman", 11);
    word.SetPaginate(true);
    word.OpenDocument(document);
    std::vector<std::vector<std::string>> counted(1);  // by page - 1
    std::uint32_t seed = 7;
    long amounts = 0;
    for (long item = 1; word.PageCount() < 30; ++item) {
      word.AddRow(item % 3 != 0);
      word.NextColumn();
      word.SetText(std::to_string(item), false, false, false, false);
      word.NextColumn();
      word.SetText(ItemText(seed), item % 7 == 0, false, false, false);
      word.NextColumn();  // the sub-totals column stays empty
      std::vector<std::string> row;
      for (long c = 4; c < 3 + moneyColumns; ++c) {
        word.NextColumn();
        if ((item + c) % 4 == 0) continue;
        // Every amount different: ten pounds and 41p more each time.
        const Money amount = Money::FromPounds(10) + Money::FromDecimal(41 * ++amounts, 2);
        word.SetText(amount.ToText(2), false, false, true, true);
        row.push_back(amount.ToCurrency(2));
      }
      // A row that outgrows its page as its amounts are typed moves whole,
      // with the amounts already counted: they count on the page it ends on.
      const long page = word.PageCount();
      if (static_cast<long>(counted.size()) < page) counted.resize(page);
      counted[page - 1].insert(counted[page - 1].end(), row.begin(), row.end());
    }
    word.DrawPageSummaries();
    word.DrawPageTotals(bill.sixColumn);
    const long pages = word.PageCount();
    std::vector<std::vector<std::string>> boxes(pages);
    for (long p = 1; p <= pages; ++p) {
      for (long c = 3; c <= 2 + moneyColumns; ++c) {
        const Money total = word.PageTotals().GetPageTotal(p, c);
        if (total > Money()) boxes[p - 1].push_back(total.ToCurrency(2));
      }
    }
    ASSERT_TRUE(word.SaveAndClose());
    ASSERT_GE(pages, 30);

    const std::vector<std::string> pdf = PdfPages(dir, document, bill.name);
    ASSERT_EQ(static_cast<long>(pdf.size()), pages);
    for (long p = 1; p <= pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      const std::string& text = pdf[p - 1];
      if (p <= static_cast<long>(counted.size())) {
        for (const std::string& amount : counted[p - 1]) {
          EXPECT_NE(text.find(amount), std::string::npos) << amount;
        }
      }
      for (const std::string& total : boxes[p - 1]) {
        EXPECT_NE(text.find(total), std::string::npos) << total;
      }
      EXPECT_FALSE(boxes[p - 1].empty() && p < 30);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
  }
}

}  // namespace
}  // namespace qv
