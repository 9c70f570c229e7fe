// A document written by the program opens in an office suite: LibreOffice
// converts it to PDF, and a PDF reader of its own reads the typed text back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/clsMSWord.h"

extern char** environ;

namespace qv {
namespace {

using testing::DocxFixture;
using testing::Paragraph;
using testing::TextRun;
using testing::TempFolder;

/// Runs a program by its argument vector (no shell), its output into a
/// file, and waits at most the seconds given. Its exit status, or -1 when
/// it could not start or had to be stopped.
int RunProgram(const std::vector<std::string>& args, int seconds, const std::string& output) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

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
