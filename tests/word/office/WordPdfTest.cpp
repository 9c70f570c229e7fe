// A document written by the program opens in an office suite: LibreOffice
// converts it to PDF, and a PDF reader of its own reads the typed text back.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace qv
