// What a save says of a bill that was no longer at its name, opened through
// a desktop link: every word true. The bill moved into a folder the saver
// may not open is said to be there, not named; one its owner wrote to
// after it was moved is not said to keep what it held; the path shown is
// where the bill is made, not the way the link took to it; "It is your
// file now" wherever it became the saver's, whoever else it gives
// something, and only there. And a folder put at the bill's name is named
// by where it stands.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "files/mdTextDocumentHandling.h"
#include "support/FailureBoxes.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const User& kOwner = kUserB;      // the bill's owner
const User& kColleague = kUserA;  // of the team, with whom the bill is shared by its group
const User& kMember = kUserD;     // of the team, who may change the names in its folder

/// What happens to the bill once the window read it.
enum class Then {
  kMovedOutOfReach,     // its owner moves it into a folder of theirs that nobody else may open
  kMovedAndWrittenTo,   // a member moves it aside, and its owner then writes to it
  kMovedByItsOwner,     // its owner moves it aside, where the team may still read it
  kRemovedByItsOwner,   // its owner removes it (the saver being the owner, or a colleague)
  kAFolderAtItsName,    // a member removes it and puts a folder at its name
};

struct NoticeCase {
  const char* what;
  Then then;
  const User* saver;
  const char* says;     // what the box says, "<cases>" standing for the bill's folder
  const char* saysNot;  // what it does not say
};

const NoticeCase kCases[] = {
    {"moved by its owner into their private folder", Then::kMovedOutOfReach, &kColleague,
     "Smith.re1 was no longer at its name when you saved it: it had been moved to a folder you may not open. Your "
     "save made it anew there.",
     "Private"},
    {"moved aside by a member, then written to by its owner", Then::kMovedAndWrittenTo, &kColleague,
     "Smith.re1 was no longer at its name when you saved it: it had been moved to <cases>/Old/Smith.re1, which has "
     "been written to since you opened it. Your save made it anew there.",
     "keeps what it held"},
    {"moved aside by its owner, saved by a colleague, the team still given something", Then::kMovedByItsOwner,
     &kColleague, ". It is your file now, and user 40002 can no longer change who may read it.",
     "nobody else may open it"},
    {"removed by its owner, saved by a colleague", Then::kRemovedByItsOwner, &kColleague,
     "It is your file now, and user 40002 can no longer change who may read it: to share it again, give those who "
     "should have it access to it.",
     "Desktop"},
    {"removed by its owner, saved by its owner", Then::kRemovedByItsOwner, &kOwner,
     "since who may read it now cannot be told. To share it again, give those who should have it access to it.",
     "your file now"},
    {"a folder put at its name", Then::kAFolderAtItsName, &kColleague,
     "File Not Saved|There was a problem writing to the following path:\r\n\r\n<cases>/Smith.re1\r\n\r\n",
     "Desktop"},
};

std::string InCases(std::string words, const std::string& cases) {
  for (std::size_t at; (at = words.find("<cases>")) != std::string::npos;) words.replace(at, 7, cases);
  return words;
}

TEST(MadeAnewNotice, SaysOnlyWhatIsTrueOfTheBillAndWhereItIsMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const NoticeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string cases = top + "/Cases", desktop = top + "/Desktop", bill = cases + "/Smith.re1";
    FolderAs(cases, 0, kTeam, 02775);
    FolderAs(cases + "/Private", kOwner.uid, kOwner.uid, 0700);
    FolderAs(cases + "/Old", 0, kTeam, 02775);
    FolderAs(desktop, c.saver->uid, c.saver->uid, 0755);
    PutAs(bill, "the bill", kOwner.uid, kTeam, 0660);
    const std::string link = desktop + "/Smith.re1";
    ASSERT_EQ(AsUser(*c.saver, [&] { return std::string(::symlink("../Cases/Smith.re1", link.c_str()) == 0 ? "y" : "n"); }),
              "y");
    const std::string said = InWindow(
        *c.saver,
        [&](const std::function<void()>& openedNow) {
          FakeContext fake;
          std::optional<FileIdentity> window = AsRead(link);
          if (!window) return std::string("not read");
          openedNow();
          const bool saved = WriteTextDocument("the save", link, false, {}, &window);
          return std::string(saved ? "saved|" : "refused|") + Boxes(fake);
        },
        [&] {
          const auto as = [](const User& user, const std::function<bool()>& act) {
            EXPECT_EQ(AsUser(user, [&] { return std::string(act() ? "done" : "not done"); }), "done");
          };
          switch (c.then) {
            case Then::kMovedOutOfReach:
              as(kOwner, [&] { return ::rename(bill.c_str(), (cases + "/Private/Smith.re1").c_str()) == 0; });
              break;
            case Then::kMovedAndWrittenTo:
              as(kMember, [&] { return ::rename(bill.c_str(), (cases + "/Old/Smith.re1").c_str()) == 0; });
              as(kOwner, [&] {
                const int fd = ::open((cases + "/Old/Smith.re1").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                const bool written = fd >= 0 && ::write(fd, ", and more", 10) == 10;
                if (fd >= 0) ::close(fd);
                return written;
              });
              break;
            case Then::kMovedByItsOwner:
              as(kOwner, [&] { return ::rename(bill.c_str(), (cases + "/Old/Smith.re1").c_str()) == 0; });
              break;
            case Then::kRemovedByItsOwner:
              as(kOwner, [&] { return ::unlink(bill.c_str()) == 0; });
              break;
            case Then::kAFolderAtItsName:
              as(kMember, [&] { return ::unlink(bill.c_str()) == 0 && ::mkdir(bill.c_str(), 0755) == 0; });
              break;
          }
        });
    EXPECT_TRUE(Says(said, InCases(c.says, cases))) << said;
    EXPECT_EQ(said.find(c.saysNot), std::string::npos) << said;
    if (c.then == Then::kAFolderAtItsName) {
      EXPECT_TRUE(said.starts_with("refused|")) << said;
      EXPECT_TRUE(fs::is_directory(bill));
      continue;
    }
    // Made anew where the link leads, and said so at that very path.
    EXPECT_TRUE(said.starts_with("saved|File Saved|The file was saved anew at the following path:\r\n\r\n" + bill +
                                 "\r\n\r\n"))
        << said;
    EXPECT_EQ(Contents(bill), "the save");
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

}  // namespace
}  // namespace qv
