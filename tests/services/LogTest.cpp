/*
 * Checks the program's log. When the preference is on, WriteLog appends a line stamped from the
 * fake clock to the file of that day, in the Logs folder under the data folder. The text document
 * routines write their own lines around their work when asked to. A log that cannot be written
 * costs one message and never stops the work it describes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "services/mdLog.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

class Log : public ::testing::Test {
 protected:
  // The preference is on for the whole fixture, and the one test about the log being off turns it
  // back.
  Log() {
    fake.context.DataFolder = dir.Path();
    fake.log = true;
  }
  FakeContext fake;
  TempFolder dir;
  std::string Day(const char* name) { return TempFolder::Get(dir / (std::string("Logs/") + name)); }
};

TEST_F(Log, OffTouchesNoFile) {
  fake.log = false;
  WriteLog("Begin Merge Parts");
  // Nothing at all may appear in the data folder, not even an empty Logs folder.
  EXPECT_EQ(dir.Names(), "");
  fake.context.LogPreference = nullptr;  // before the preferences exist
  WriteLog("Begin Merge Parts");
  EXPECT_EQ(dir.Names(), "");
}

TEST_F(Log, LinesAppendInOrderAndEachDayHasItsFile) {
  fake.platform.now = {2026, 12, 11, 9, 5, 7};
  WriteLog("Begin Merge Parts");
  fake.platform.now = {2026, 12, 11, 23, 59, 59};
  // The pound sign goes in as two bytes of UTF-8 and stands in the file as the single byte A3.
  WriteLog("End Merge Parts \xC2\xA3");
  // Two seconds after the line before, but past midnight, so it must open a new file and leave the
  // old one as it is.
  fake.platform.now = {2026, 12, 12, 0, 0, 1};
  WriteLog("frmAutoSetSchedules Opened");
  EXPECT_EQ(Day("11-12-2026.txt"),
            "11/12/2026 09:05:07 : Begin Merge Parts\r\n"
            "11/12/2026 23:59:59 : End Merge Parts \xA3\r\n");
  EXPECT_EQ(Day("12-12-2026.txt"), "12/12/2026 00:00:01 : frmAutoSetSchedules Opened\r\n");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(Log, TextFileRoutinesLogAroundTheirWork) {
  const std::string path = dir / "a.re1";
  EXPECT_TRUE(WriteTextDocument("abc", path, true));
  EXPECT_EQ(ReadTextDocument(path, true), "abc");
  // Without the flag the text is still read but nothing is logged, which is why the file below
  // holds two pairs of lines and not three.
  EXPECT_EQ(ReadTextDocument(path, false), "abc");
  EXPECT_EQ(Day("11-12-2026.txt"),
            "11/12/2026 09:30:00 : Begin Write Text Document - " + path + "\r\n" +
            "11/12/2026 09:30:00 : End Write Text Document - " + path + "\r\n" +
            "11/12/2026 09:30:00 : Begin Read Text Document - " + path + "\r\n" +
            "11/12/2026 09:30:00 : End Read Text Document - " + path + "\r\n");
}

TEST_F(Log, FailureIsReportedOncePerRunAndNeverBlocks) {
  // The data folder is a file, so no Logs folder can be made in it.
  const std::string blocked = dir / "data";
  TempFolder::Put(blocked, "");
  fake.context.DataFolder = blocked;
  const std::string path = dir / "a.re1";
  // The write and the read try to log two lines each and the call between them one. All five fail,
  // and one message is shown.
  EXPECT_TRUE(WriteTextDocument("abc", path, true));
  WriteLog("Begin Merge Parts");
  EXPECT_EQ(ReadTextDocument(path, true), "abc");
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].title, "File Not Saved");
  // The error is ENOTDIR because a plain file stands where the path needs a folder.
  EXPECT_EQ(fake.messages.shown[0].text,
            FileNotSavedText(blocked + "/Logs/11-12-2026.txt", ENOTDIR, std::generic_category().message(ENOTDIR)));
  EXPECT_EQ(TempFolder::Get(path), "abc");
}

// A link at the day's log name is never followed: what it names keeps
// what it held, and the failure is reported as any other.
TEST_F(Log, ALinkAtTheLogsNameIsNeverWrittenThrough) {
  // The folder is a real one, so the link is the only thing that can make the write fail.
  std::filesystem::create_directory(dir / "Logs");
  const std::string elsewhere = dir / "elsewhere";
  TempFolder::Put(elsewhere, "kept");
  std::filesystem::create_symlink(elsewhere, dir / "Logs/11-12-2026.txt");
  WriteLog("Begin Merge Parts");
  EXPECT_EQ(TempFolder::Get(elsewhere), "kept");
  // This test and the one before both expect a message, so the mark that a failure has been
  // reported must not carry over from one test to the next.
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].title, "File Not Saved");
}

}  // namespace
}  // namespace qv
