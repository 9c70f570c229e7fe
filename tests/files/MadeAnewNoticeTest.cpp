// What a save says of a bill that was no longer at its name, opened through
// a desktop link: every word true. The bill moved into a folder the saver
// may not open is said to be there, not named; one its owner wrote to
// after it was moved is not said to keep what it held; the path shown is
// where the bill is made, not the way the link took to it; "It is your
// file now" wherever it became the saver's, whoever else it gives
// something, and only there. And a folder put at the bill's name is named
// by where it stands. A bill moved aside is said to have been written to
// since only where it has been.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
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

/// What is done to the bill between the window's last look at it (its read,
/// or its own save) and its next save.
enum class Meanwhile {
  kMovedAside,           // moved to another name in its folder, nothing written
  kMovedAndWrittenTo,    // moved aside, then written to by its owner
  kMovedAndRestored,     // moved aside, then rewritten by a copy that keeps the earlier time
};

struct SinceCase {
  const char* what;
  bool savedFirst;     // the window's own save, before what is done meanwhile
  bool aheadOfClock;   // the bill's time later than this machine's clock (a server's clock running fast)
  Meanwhile meanwhile;
  bool writtenTo;      // whether the notice says it was written to since
};

const SinceCase kSinceCases[] = {
    {"saved, then moved aside", true, false, Meanwhile::kMovedAside, false},
    {"saved, then moved aside and written to", true, false, Meanwhile::kMovedAndWrittenTo, true},
    {"saved, then moved aside and rewritten with its time kept", true, false, Meanwhile::kMovedAndRestored, true},
    {"read, then moved aside", false, false, Meanwhile::kMovedAside, false},
    {"read, its time ahead of the clock, then moved aside", false, true, Meanwhile::kMovedAside, false},
    {"read, then moved aside and written to", false, false, Meanwhile::kMovedAndWrittenTo, true},
};

// The owner's window opened the bill, and maybe saved it; then the bill was
// moved to another name in its folder, and maybe written to; the next save
// makes it anew at its name, and says of the bill moved aside that it has
// been written to since only where it has, by the bill's own times and
// length, never by how they stand against the clock: a save's own file,
// whose times the system gives at a finer resolution than the clock's, is
// not written to by anyone, and nor is a bill whose time a server's fast
// clock put ahead. Looked at many times over, on a memory-backed folder and
// on the temporary files' drive.
TEST(MadeAnewNotice, SaysWrittenToSinceOnlyOfABillWrittenTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool inMemory : {true, false}) {
    TempFolder dir(inMemory ? TempFolder::MemoryBacked() : fs::temp_directory_path());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string cases = fs::canonical(dir.Path()).string() + "/Cases", bill = cases + "/Smith.re1",
                      moved = cases + "/Moved.re1";
    FolderAs(cases, kOwner.uid, kOwner.uid, 0755);
    for (const SinceCase& c : kSinceCases) {
      SCOPED_TRACE(std::string(c.what) + (inMemory ? ", in memory" : ", on the temporary files' drive"));
      const std::string said = AsUser(kOwner, [&] {
        std::string notices;
        for (int round = 0; round < 10; ++round) {
          (void)::unlink(moved.c_str());
          TempFolder::Put(bill, "the bill");
          if (c.aheadOfClock) {
            const struct timespec ahead = {::time(nullptr) + 3600, 0}, times[2] = {ahead, ahead};
            if (::utimensat(AT_FDCWD, bill.c_str(), times, 0) != 0) return std::string("not put ahead");
          }
          FakeContext fake;
          std::optional<FileIdentity> window = AsRead(bill);
          if (!window) return std::string("not read");
          if (c.savedFirst && !WriteTextDocument("the first save", bill, false, {}, &window))
            return "first save refused: " + Boxes(fake);
          const std::string before = Boxes(fake);
          if (::rename(bill.c_str(), moved.c_str()) != 0) return std::string("not moved");
          struct stat st {};
          if (::stat(moved.c_str(), &st) != 0) return std::string("not there");
          if (c.meanwhile != Meanwhile::kMovedAside) {
            const std::string more = Contents(moved) + ", and more";
            const int fd = ::open(moved.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            const bool written =
                fd >= 0 && ::write(fd, more.data(), more.size()) == static_cast<ssize_t>(more.size());
            if (fd >= 0) ::close(fd);
            if (!written) return std::string("not written to");
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            if (c.meanwhile == Meanwhile::kMovedAndRestored && ::utimensat(AT_FDCWD, moved.c_str(), times, 0) != 0)
              return std::string("its time not kept");
          }
          if (!WriteTextDocument("the save", bill, false, {}, &window)) return "refused: " + Boxes(fake);
          notices += Boxes(fake).substr(before.size()) + "|";
        }
        return notices;
      });
      const std::string notice = "Smith.re1 was no longer at its name when you saved it: it had been moved to " +
                                 moved +
                                 (c.writtenTo ? ", which has been written to since you opened it"
                                              : ", which keeps what it held before") +
                                 ". Your save made it anew there.";
      // Each of the ten saves says it, and the words said of the other way
      // are never said.
      std::size_t each = 0;
      for (std::size_t at = 0; (at = said.find(notice, at)) != std::string::npos; at += notice.size()) ++each;
      EXPECT_EQ(each, 10U) << said;
      EXPECT_EQ(said.find(c.writtenTo ? "keeps what it held" : "written to since"), std::string::npos) << said;
      EXPECT_EQ(Contents(bill), "the save");
    }
  }
}

// On a drive that keeps file times in steps of two seconds (FAT, exFAT),
// a bill moved aside and written to with text of the same length within
// the step it was opened in keeps the very time and length it had: the
// notice says it may have been written to, never that it keeps what it
// held, whether it was written to or not. Opened a step or more after its
// time, it is said to keep what it held where it does.
TEST(MadeAnewNotice, OnADriveOfCoarseFileTimesSaysNothingItCannotTell) {
  const struct {
    const char* what;
    time_t before;  // how long before the bill was opened its time is
    bool writtenTo;
    const char* says;
  } cases[] = {
      {"written to within the step it was opened in", 0, true,
       ", which may have been written to since you last opened or saved it (its drive keeps file times too "
       "coarsely to tell)"},
      {"not written to, opened within the step of its time", 0, false,
       ", which may have been written to since you last opened or saved it (its drive keeps file times too "
       "coarsely to tell)"},
      {"not written to, opened well after its time", 10, false, ", which keeps what it held before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string folder = fs::canonical(dir.Path()).string();
    const std::string bill = folder + "/Smith.re1", moved = folder + "/Moved.re1";
    TempFolder::Put(bill, "the bill");
    // Its time as such a drive gives it: a whole step, no finer.
    const time_t now = ::time(nullptr);
    const struct timespec step = {now - now % 2 - c.before, 0}, times[2] = {step, step};
    ASSERT_EQ(::utimensat(AT_FDCWD, bill.c_str(), times, 0), 0);
    FakeContext fake;
    std::optional<FileIdentity> window = AsRead(bill);
    ASSERT_TRUE(window);
    ASSERT_EQ(::rename(bill.c_str(), moved.c_str()), 0);
    if (c.writtenTo) {
      const int fd = ::open(moved.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      EXPECT_EQ(::write(fd, "the Bill", 8), 8);
      ::close(fd);
      ASSERT_EQ(::utimensat(AT_FDCWD, moved.c_str(), times, 0), 0);
    }
    ASSERT_TRUE(WriteTextDocument("the save", bill, false, {}, &window)) << Boxes(fake);
    const std::string said = Boxes(fake);
    EXPECT_TRUE(Says(said, "Smith.re1 was no longer at its name when you saved it: it had been moved to " + moved +
                               c.says + ". Your save made it anew there."))
        << said;
    EXPECT_EQ(Contents(bill), "the save");
  }
}

}  // namespace
}  // namespace qv
