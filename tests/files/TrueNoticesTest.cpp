// What a save of a bill opened through a link of the user's own says where
// that link, or a folder link on its path, leads elsewhere by the time of
// the save: each box names what the link leads to as it is (a file in
// another folder, a device, a name where nothing stands, a folder that is
// not there, named by where the system finds it, not by the link's text),
// advises Save As once, and nothing is written; and a bill made anew
// through a folder link is said to be made where it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FailureBoxes.h"
#include "support/FakeServices.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// What the bill's window says keeps the changes where a save is refused.
const std::string kMeanwhile =
    "Your changes are still in this window. To keep them meanwhile, save the bill under another name with File > "
    "Save As.";

/// How often words stand in text.
int TimesSaid(const std::string& text, const std::string& words) {
  int times = 0;
  for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++times;
  return times;
}

std::string InTop(std::string words, const std::string& top) {
  for (std::size_t at; (at = words.find("<top>")) != std::string::npos;) words.replace(at, 5, top);
  return words;
}

struct TurnedCase {
  const char* what;
  const char* linkNow;  // what the user's desktop link Smith.re1 leads to at the save
  const char* says;     // "<top>" standing for the folder of the desktop and of the bill's folder
  const char* saysNot;
};

const TurnedCase kTurned[] = {
    {"to the bill of another folder", "../other/Smith.re1",
     "Smith.re1 is now a link that leads to a file in another folder than the one Smith.re1 was opened from or "
     "last saved to. Nothing was written.",
     "where nothing stands"},
    {"to a device", "/dev/null",
     "Smith.re1 is now a link that leads to a device, /dev/null, not to a file in the folder that Smith.re1 was "
     "opened from or last saved to. Nothing was written.",
     "another folder"},
    {"to a name where nothing stands in another folder", "../other/Gone.re1",
     "Smith.re1 is now a link that leads to <top>/other/Gone.re1, where nothing stands, not to a file in the "
     "folder that Smith.re1 was opened from or last saved to. Nothing was written.",
     "another folder"},
    {"into a folder that is not there, by a way back out of it", "../Away/../cases/Smith.re1",
     "Smith.re1 is a link to <top>/Away/../cases/Smith.re1, and no folder stands at <top>/Away. Nothing was "
     "written.",
     "no folder stands at <top>/cases"},
    {"into a folder that is not there, through a folder link", "Docs/../cases/Smith.re1",
     "Smith.re1 is a link to <top>/srv/cases/Smith.re1, and no folder stands at <top>/srv/cases. Nothing was "
     "written.",
     "Desktop/cases"},
};

TEST(TrueNotices, ALinkTurnedSinceTheBillWasOpenedIsSaidAsWhatItLeadsTo) {
  for (const TurnedCase& c : kTurned) {
    SCOPED_TRACE(c.what);
    FakeContext fake;
    TempFolder dir;
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string cases = top + "/cases", desktop = top + "/Desktop", bill = cases + "/Smith.re1";
    for (const std::string& folder : {cases, desktop, top + "/other", top + "/srv", desktop + "/cases"})
      fs::create_directories(folder);
    TempFolder::Put(bill, "the bill");
    TempFolder::Put(top + "/other/Smith.re1", "another bill");
    ASSERT_EQ(::symlink("../srv/docs", (desktop + "/Docs").c_str()), 0);
    fs::create_directories(top + "/srv/docs");
    const std::string link = desktop + "/Smith.re1";
    ASSERT_EQ(::symlink("../cases/Smith.re1", link.c_str()), 0);
    std::optional<FileIdentity> window = AsRead(link);
    ASSERT_TRUE(window);
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(c.linkNow, link.c_str()), 0);
    EXPECT_FALSE(WriteTextDocument("the save", link, false, kMeanwhile, &window));
    const std::string said = Boxes(fake);
    EXPECT_TRUE(Says(said, InTop(c.says, top))) << said;
    EXPECT_EQ(said.find(InTop(c.saysNot, top)), std::string::npos) << said;
    // Save As advised once, by what keeps the changes meanwhile.
    EXPECT_EQ(TimesSaid(said, "under another name"), 1) << said;
    EXPECT_EQ(TempFolder::Get(bill), "the bill");
    EXPECT_EQ(TempFolder::Get(top + "/other/Smith.re1"), "another bill");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(top + "/other/Gone.re1"));
  }
}

// The bill opened by a path through a folder link of the user's own
// (Desktop/cases -> ../srv/cases): where that link is pointed since into a
// folder that is not there, the save names the link and where no folder
// stands, never a bare "No such file or directory"; where the bill was
// removed since, it is made anew and said to be where it is made.
TEST(TrueNotices, ABillOpenedThroughAFolderLinkIsSaidWhereItIs) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the bill removed since" : "the folder link pointed into nothing since");
    FakeContext fake;
    TempFolder dir;
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string cases = top + "/srv/cases", desktop = top + "/Desktop", bill = cases + "/Smith.re1";
    fs::create_directories(cases);
    fs::create_directories(desktop);
    TempFolder::Put(bill, "the bill");
    const std::string folderLink = desktop + "/cases", path = folderLink + "/Smith.re1";
    ASSERT_EQ(::symlink("../srv/cases", folderLink.c_str()), 0);
    std::optional<FileIdentity> window = AsRead(path);
    ASSERT_TRUE(window);
    if (removed) {
      ASSERT_EQ(::unlink(bill.c_str()), 0);
    } else {
      ASSERT_EQ(::unlink(folderLink.c_str()), 0);
      ASSERT_EQ(::symlink("../srv/gone", folderLink.c_str()), 0);
    }
    const bool saved = WriteTextDocument("the save", path, false, kMeanwhile, &window);
    const std::string said = Boxes(fake);
    if (removed) {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(said.starts_with("File Saved|The file was saved anew at the following path:\r\n\r\n" + bill +
                                   "\r\n\r\n"))
          << said;
      EXPECT_EQ(TempFolder::Get(bill), "the save");
      continue;
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Says(said, "cases is a link on the way to Smith.re1, and no folder stands at " + top +
                               "/srv/gone. Nothing was written."))
        << said;
    EXPECT_EQ(TimesSaid(said, "under another name"), 1) << said;
    EXPECT_EQ(TempFolder::Get(bill), "the bill");
    EXPECT_FALSE(fs::exists(top + "/srv/gone"));
  }
}

}  // namespace
}  // namespace qv
