#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "files/mdFileIO.h"
#include "files/mdTemporaryFiles.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FailureBoxes.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

std::string Saved(const std::string& path, int number) {
  return "There was a problem writing to the following path:\r\n\r\n" + path +
         "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(number) + " - " +
         std::generic_category().message(number);
}

std::string Read(const std::string& path, int number) {
  return "There was a problem reading the following path:\r\n\r\n" + path +
         "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(number) + " - " +
         std::generic_category().message(number);
}

// Makes one named step of the file routines fail with an error number,
// for one path (by default any).
class FaultAt {
 public:
  FaultAt(std::string step, int number, std::string path = {}) {
    SetFileFaultHook([step, number, path](std::string_view s, const std::string& p) {
      return s == step && (path.empty() || p == path) ? number : 0;
    });
  }
  ~FaultAt() { SetFileFaultHook(nullptr); }
};

class TextDocuments : public ::testing::Test {
 protected:
  FakeContext fake;
  TempFolder dir;
  std::string bill = dir / "Smith.re1";

  void ExpectOneError(const std::string& title, const std::string& text) {
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].platform);
    EXPECT_EQ(fake.messages.shown[0].category, MessageCategory::Error);
    EXPECT_EQ(fake.messages.shown[0].title, title);
    EXPECT_EQ(fake.messages.shown[0].text, testing::AsTheBoxSaysIt(text));
  }

  /// One "File Saved" box, with the information icon, as the platform's box
  /// shows a notice.
  void ExpectOneSavedNotice(const std::string& text) {
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].platform);
    EXPECT_EQ(fake.messages.shown[0].category, MessageCategory::Notice);
    EXPECT_EQ(fake.messages.shown[0].title, "File Saved");
    EXPECT_EQ(fake.messages.shown[0].text, text);
  }
};

TEST_F(TextDocuments, WriteCreatesOrReplacesAndLeavesNoSafetyCopy) {
  EXPECT_TRUE(WriteTextDocument("abc", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "abc");
  EXPECT_EQ(dir.Names(), "Smith.re1");

  TempFolder::Put(bill, "0123456789");
  EXPECT_TRUE(WriteTextDocument("x", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "x");
  EXPECT_EQ(dir.Names(), "Smith.re1");

  EXPECT_TRUE(WriteTextDocument("", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(TextDocuments, LeftoverSafetyCopyGoesAfterNextSuccessfulWrite) {
  TempFolder::Put(bill, "old");
  TempFolder::Put(bill + "a", "older");
  EXPECT_TRUE(WriteTextDocument("new", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "new");
  EXPECT_EQ(dir.Names(), "Smith.re1");
}

TEST_F(TextDocuments, WriteKeepsPermissionsAndFollowsLinks) {
  TempFolder::Put(bill, "old");
  ::chmod(bill.c_str(), 0640);
  const std::string link = dir / "link.re1";
  ASSERT_EQ(::symlink(bill.c_str(), link.c_str()), 0);
  EXPECT_TRUE(WriteTextDocument("new", link, false));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempFolder::Get(bill), "new");
  struct stat st {};
  ::stat(bill.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file replaced whole (the settings, the personal dictionary) gives
// nobody more than it gave, nor more than a new file there (the umask 022
// leaving 0644): one that only its owner may read stays so, and where the
// two differ the narrower wins for each (a group that may write it loses
// that; a group it kept out stays out, while everyone else, who may read
// both, still reads it).
TEST_F(TextDocuments, AFileWrittenAtomicallyGivesNobodyMoreThanItDid) {
  const std::string settings = dir / "settings.ini";
  const mode_t umask = ::umask(022);
  for (const auto& [bits, after] : {std::pair<mode_t, mode_t>{0600, 0600}, {0640, 0640}, {0604, 0604}, {0664, 0644}}) {
    SCOPED_TRACE(bits);
    TempFolder::Put(settings, "[old]");
    ASSERT_EQ(::chmod(settings.c_str(), bits), 0);
    EXPECT_FALSE(WriteFileAtomically(settings, "[new]"));
    EXPECT_EQ(TempFolder::Get(settings), "[new]");
    struct stat st {};
    ASSERT_EQ(::stat(settings.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, after);
  }
  ::umask(umask);
}

// A bill without an access list, in a folder whose default list would give
// one to every new file there, is saved without one, and replaced as its
// owner's save is.
TEST_F(TextDocuments, ABillWithoutAnAccessListTakesNoneFromItsFolder) {
  // user::rwx, user 40001: rw-, group::r-x, mask::rwx, other::r-x
  std::string list;
  const auto put = [&list](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) list += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  for (const auto& [tag, permissions, id] : std::initializer_list<std::array<std::uint32_t, 3>>{
           {0x01, 7, kNone}, {0x02, 6, 40001}, {0x04, 5, kNone}, {0x10, 7, kNone}, {0x20, 5, kNone}}) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  TempFolder::Put(bill, "old");
  ASSERT_EQ(::chmod(bill.c_str(), 0644), 0);
  if (::setxattr(dir.Path().c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "the file system of " << dir.Path() << " keeps no access lists";
  struct stat before {}, after {};
  ASSERT_EQ(::stat(bill.c_str(), &before), 0);
  EXPECT_TRUE(WriteTextDocument("new", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "new");
  ASSERT_EQ(::stat(bill.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "written where it stands";
  EXPECT_EQ(after.st_mode & 07777, 0644u);
  EXPECT_LT(::getxattr(bill.c_str(), "system.posix_acl_access", nullptr, 0), 0) << "an access list";
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A bill shared by its access list keeps it through its owner's save where
// the file system keeps the list without listing it among the file's
// attributes (NTFS through ntfs-3g): nobody gains or loses by the save.
TEST_F(TextDocuments, ABillKeepsAnAccessListItsFileSystemDoesNotList) {
  using testing::AccessList;
  // user::rw-, user 40001: rw-, group::r--, mask::rw-, other::---
  const std::string list = AccessList({{testing::kUserObject, 6, testing::kNobody},
                                       {testing::kNamedUser, 6, 40001},
                                       {testing::kGroupObject, 4, testing::kNobody},
                                       {testing::kMask, 6, testing::kNobody},
                                       {testing::kOther, 0, testing::kNobody}});
  TempFolder::Put(bill, "old");
  if (::setxattr(bill.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "the file system of " << dir.Path() << " keeps no access lists";
  {
    // The listing answers with no names, as such a file system does.
    const FaultAt unlisted("attributes", ENOTSUP);
    EXPECT_TRUE(testing::SaveAsRead("new", bill, true));
  }
  EXPECT_EQ(TempFolder::Get(bill), "new");
  std::string now(256, '\0');
  const ssize_t size = ::getxattr(bill.c_str(), "system.posix_acl_access", now.data(), now.size());
  ASSERT_GE(size, 0) << "no access list";
  now.resize(static_cast<std::size_t>(size));
  EXPECT_EQ(now, list);
  struct stat st {};
  ASSERT_EQ(::stat(bill.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A file new to its name is given what any new file there has, whatever
// the umask and the folder's default access list: the same as a file the
// test makes there (asking for 0666, as programs do).
TEST_F(TextDocuments, AFileNewToItsNameHasTheAccessOfAnyNewFileThere) {
  using testing::AccessList;
  // user::rw-, user 40003: r--, group::rw-, mask::rw-, other::---
  const std::string defaults = AccessList({{testing::kUserObject, 6, testing::kNobody},
                                           {testing::kNamedUser, 4, 40003},
                                           {testing::kGroupObject, 6, testing::kNobody},
                                           {testing::kMask, 6, testing::kNobody},
                                           {testing::kOther, 0, testing::kNobody}});
  for (const bool withDefaults : {false, true}) {
    for (const mode_t mask : {022, 002, 077}) {
      SCOPED_TRACE(std::to_string(mask) + (withDefaults ? ", the folder's defaults" : ""));
      TempFolder folder;
      if (withDefaults &&
          ::setxattr(folder.Path().c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << folder.Path() << " keeps no access lists";
      const mode_t was = ::umask(mask);
      const std::string any = folder / "any", path = folder / "Smith.re1";
      const int fd = ::open(any.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) ::close(fd);
      const bool written = WriteTextDocument("new", path, false);
      ::umask(was);
      EXPECT_TRUE(written);
      EXPECT_EQ(testing::Access(path), testing::Access(any));
    }
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A safety copy left beside a bill that has gone since is cleared once a
// new bill takes the name: it is nobody's earlier content, and would be
// taken for the new bill's.
TEST_F(TextDocuments, ACopyLeftBesideABillThatHasGoneIsClearedByTheNextBillOfTheName) {
  TempFolder::Put(bill + "a", "the earlier bill's content");
  EXPECT_TRUE(WriteTextDocument("new", bill, true));
  EXPECT_EQ(TempFolder::Get(bill), "new");
  EXPECT_EQ(dir.Names(), "Smith.re1");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(TextDocuments, WriteToMissingFolderCreatesNothing) {
  const std::string path = dir / "missing/Smith.re1";
  EXPECT_FALSE(WriteTextDocument("abc", path, true));
  ExpectOneError("File Not Saved", Saved(path, ENOENT));
  EXPECT_EQ(dir.Names(), "");
}

TEST_F(TextDocuments, ReadOnlyTargetIsNotReplaced) {
  TempFolder::Put(bill, "old");
  ::chmod(bill.c_str(), 0444);
  EXPECT_FALSE(WriteTextDocument("new", bill, true));
  ExpectOneError("File Not Saved", Saved(bill, EACCES));
  EXPECT_EQ(TempFolder::Get(bill), "old");
  // Refused before anything was written: no safety copy is left either.
  EXPECT_EQ(dir.Names(), "Smith.re1");
}

// Something in the safety copy's way (a file that nobody may write, a
// folder, a named pipe) stops a save written where the bill stands (for
// its second name) before the bill is touched, and the box names the file
// saved and the copy, says what it is and what lets the save through. A
// save that replaces the bill needs nothing from the copy's name: it is
// made, and a notice says so, and names what stands there.
TEST_F(TextDocuments, ASafetyCopyInTheWayStopsTheSaveAndIsNamed) {
  const std::string copy = bill + "a", second = dir / "Second.re1";
  const auto inTheWay = [&](int number, const std::string& what) {
    return Saved(bill, number) + ": Smith.re1a is the safety copy of Smith.re1, which holds its earlier content "
                                 "while it is saved, and " + what + ". Smith.re1 itself is untouched. Please remove "
                                 "Smith.re1a or give it another name, then save again.";
  };
  const auto leftBeside = [&](const std::string& what) {
    return "The file was saved, but what stands beside it at the following path could not be removed:\r\n\r\n" +
           copy + "\r\n\r\nSmith.re1 is saved; Smith.re1a, its safety copy's name, could not be cleared after it: " +
           what + ". Please remove Smith.re1a.";
  };
  const struct {
    const char* what;
    std::function<void()> make;
    int number;
    std::string said;
  } cases[] = {
      {"a file that nobody may write",
       [&] {
         TempFolder::Put(copy, "older");
         ::chmod(copy.c_str(), 0444);
       },
       EACCES, "the file that has that name may be written by nobody"},
      {"a folder", [&] { std::filesystem::create_directory(copy); }, EISDIR, "a folder has that name"},
      {"a named pipe", [&] { ::mkfifo(copy.c_str(), 0666); }, EINVAL, "a named pipe has that name"},
  };
  for (const bool whereItStands : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (whereItStands ? ", the bill written where it stands" : ""));
      fake.messages.shown.clear();
      TempFolder::Put(bill, "old");
      std::filesystem::remove(second);
      if (whereItStands) {
        ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
      }
      c.make();
      EXPECT_EQ(WriteTextDocument("new", bill, true), !whereItStands);
      if (whereItStands) {
        ExpectOneError("File Not Saved", inTheWay(c.number, c.said));
        EXPECT_EQ(TempFolder::Get(bill), "old");
      } else {
        ExpectOneSavedNotice(leftBeside(c.said));
        EXPECT_EQ(TempFolder::Get(bill), "new");
      }
      EXPECT_EQ(dir.Names(), whereItStands ? "Second.re1|Smith.re1|Smith.re1a" : "Smith.re1|Smith.re1a");
      std::filesystem::remove(copy);
    }
  }
}

// A save made as asked that leaves something beside the file (what stands
// at its safety copy's name, or a copy that could not be removed) is no
// failure: its box has the information icon and says what happened in
// words, with no error number and none of the platform's text for it.
TEST_F(TextDocuments, ASaveThatLeavesSomethingBesideTheFileSaysSoWithoutAnError) {
  const std::string copy = bill + "a";
  const struct {
    const char* what;
    std::function<void()> make;
    int number;        // the error met
    const char* step;  // the step made to fail with it, if any
  } cases[] = {
      {"a folder at the copy's name", [&] { std::filesystem::create_directory(copy); }, EISDIR, nullptr},
      {"a copy whose removal failed", [] {}, EIO, "remove"},
      {"a copy held busy", [] {}, EBUSY, "remove"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake.messages.shown.clear();
    TempFolder::Put(bill, "old");
    c.make();
    {
      std::optional<FaultAt> fault;
      if (c.step) fault.emplace(c.step, c.number, copy);
      EXPECT_TRUE(testing::SaveAsRead("new", bill, true));
    }
    EXPECT_EQ(TempFolder::Get(bill), "new");
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const auto& box = fake.messages.shown[0];
    EXPECT_TRUE(box.platform);
    EXPECT_EQ(box.category, MessageCategory::Notice);
    EXPECT_EQ(box.title, "File Saved");
    EXPECT_TRUE(box.text.starts_with("The file was saved, but what stands beside it at the following path could "
                                     "not be removed:\r\n\r\n" + copy + "\r\n\r\nSmith.re1 "))
        << box.text;
    for (const std::string& error : {std::string("The error reported is"), std::to_string(c.number) + " - ",
                                     std::generic_category().message(c.number)})
      EXPECT_EQ(box.text.find(error), std::string::npos) << "\"" << error << "\" in " << box.text;
    std::filesystem::remove_all(copy);
  }
}

// A save written where the bill stands (here for its second name) makes
// its safety copy by a new file renamed over one left there; where that
// rename is refused, only another user's copy (in a folder that lets only
// its owner replace it) is written into instead: one of the saver's own is
// never written so, and the save is refused, naming it, the bill and the
// copy as they were.
TEST_F(TextDocuments, ASaveInPlaceWritesIntoNoCopyOfItsOwn) {
  const std::string second = dir / "Second.re1", copy = bill + "a";
  TempFolder::Put(bill, "old");
  ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
  TempFolder::Put(copy, "older");
  {
    FaultAt fault("rename", EPERM, copy);
    EXPECT_FALSE(WriteTextDocument("new", bill, true));
  }
  ExpectOneError("File Not Saved", Saved(bill, EPERM) + " (its safety copy, Smith.re1a)");
  EXPECT_EQ(TempFolder::Get(bill), "old");
  EXPECT_EQ(TempFolder::Get(copy), "older");
  EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1|Smith.re1a");
}

TEST_F(TextDocuments, TargetThatIsAFolderIsRefused) {
  std::filesystem::create_directory(bill);
  EXPECT_FALSE(WriteTextDocument("new", bill, true));
  ExpectOneError("File Not Saved", Saved(bill, EISDIR));
}

// Failures at each step of a rewrite, injected where the platform cannot be
// made to fail on its own (a full disk, a folder we may not write to, a
// crash between the steps): the file keeps its old content whole, nothing
// half-written stays behind, nor the safety copy the refused save made, and
// the failure is reported and returned, naming what is at fault: the
// bill, its safety copy, or a folder that does not let the user make files
// there (a new bill's too).
TEST_F(TextDocuments, FailureAtAnyStepLeavesTheOldFileWhole) {
  const std::string folderRefused =
      Saved(dir.Path(), EACCES) +
      ": a save makes its new file and the safety copy beside the file, in its folder, and this folder does not "
      "let you make files there. Please ask the folder's owner to let you, or save the file in another folder.";
  const struct {
    const char* step;
    int number;
    std::string text;
  } cases[] = {
      // the safety copy cannot be made: the file saved is named, and its copy
      {"copy", EACCES, Saved(bill, EACCES) + " (its safety copy, Smith.re1a)"},
      {"look", EIO, Saved(bill, EIO)},              // what the file is cannot be read
      {"create", EACCES, folderRefused},            // the folder may not be written to
      {"write", ENOSPC, Saved(bill, ENOSPC)},       // the disk fills part way through
      {"sync", EIO, Saved(bill, EIO)},              // the data cannot be flushed
      {"rename", EXDEV, Saved(bill, EXDEV)},        // the new file cannot take the old one's place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    fake.messages.shown.clear();
    TempFolder::Put(bill, "old content");
    std::filesystem::remove(bill + "a");
    {
      FaultAt fault(c.step, c.number, std::string(c.step) == "copy" ? bill + "a" : bill);
      EXPECT_FALSE(WriteTextDocument("new content that is longer", bill, true));
    }
    ExpectOneError("File Not Saved", c.text);
    EXPECT_EQ(TempFolder::Get(bill), "old content");
    EXPECT_EQ(dir.Names(), "Smith.re1");
  }
  fake.messages.shown.clear();
  std::filesystem::remove(bill);
  {
    FaultAt fault("create", EACCES, bill);
    EXPECT_FALSE(WriteTextDocument("a new bill", bill, true));
  }
  ExpectOneError("File Not Saved", folderRefused);
  EXPECT_EQ(dir.Names(), "");
}

// While the new content is written, the safety copy holds the old content,
// whether the bill was named directly or through a symbolic link (whose
// safety copy is the content, not a second link to the file being
// replaced, and stands beside the bill itself, under the bill's own name,
// never under the link's); a write that then fails leaves the bill as it
// was and takes the copy away.
TEST_F(TextDocuments, SafetyCopyKeepsTheOldContentWhenTheWriteFails) {
  const std::string link = dir / "link.re1";
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink ? "through a link" : "named directly");
    fake.messages.shown.clear();
    TempFolder::Put(bill, "old content");
    std::filesystem::remove(link);
    if (throughLink) {
      ASSERT_EQ(::symlink(bill.c_str(), link.c_str()), 0);
    }
    const std::string path = throughLink ? link : bill;
    std::filesystem::remove(bill + "a");
    std::string copied;
    bool copyIsLink = true, besideTheLink = true;
    SetFileFaultHook([&](std::string_view step, const std::string& p) {
      if (step != "rename" || p != path) return 0;
      copied = TempFolder::Get(bill + "a");
      copyIsLink = std::filesystem::is_symlink(bill + "a");
      besideTheLink = throughLink && std::filesystem::exists(std::filesystem::symlink_status(path + "a"));
      return EXDEV;
    });
    EXPECT_FALSE(WriteTextDocument("new", path, true));
    SetFileFaultHook(nullptr);
    EXPECT_EQ(copied, "old content");
    EXPECT_FALSE(copyIsLink);
    EXPECT_FALSE(besideTheLink);
    EXPECT_EQ(TempFolder::Get(bill), "old content");
    EXPECT_FALSE(std::filesystem::exists(bill + "a"));
    EXPECT_TRUE(WriteTextDocument("newer", path, true));
    EXPECT_EQ(TempFolder::Get(bill), "newer");
    EXPECT_FALSE(std::filesystem::exists(bill + "a"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + "a")));
    std::filesystem::remove(link);
  }
}

// Two saves of one bill at once: the other made its safety copy (the
// bill's name with "a" added) first, so this one keeps it (where it
// replaces the bill) or copies the bill over it (where it writes the bill
// where it stands, here for its second name), and the other removes it as
// it ends, at whatever step this one has reached. This save keeps no name
// it has looked at once for later: it is saved, and leaves no safety copy
// behind.
TEST_F(TextDocuments, ASafetyCopyThatAnotherSaveRemovesMeanwhileFailsNothing) {
  const std::string second = dir / "Second.re1";
  for (const bool whereItStands : {false, true}) {
    for (const std::string step : {"copy", "read", "look", "create", "write", "sync", "rename", "remove"}) {
      if (step == "read" && !whereItStands) continue;  // the bill is not read to be replaced
      SCOPED_TRACE(step + (whereItStands ? ", the bill written where it stands" : ""));
      fake.messages.shown.clear();
      std::filesystem::remove(second);
      TempFolder::Put(bill, "old");
      if (whereItStands) {
        ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
      }
      TempFolder::Put(bill + "a", "the other save's");
      bool removed = false;
      SetFileFaultHook([&](std::string_view s, const std::string&) {
        if (s == step && !removed) removed = ::unlink((bill + "a").c_str()) == 0;
        return 0;
      });
      const bool saved = WriteTextDocument("new", bill, true);
      SetFileFaultHook(nullptr);
      EXPECT_TRUE(removed);
      EXPECT_TRUE(saved);
      EXPECT_TRUE(fake.messages.shown.empty());
      EXPECT_EQ(TempFolder::Get(bill), "new");
      EXPECT_EQ(dir.Names(), whereItStands ? "Second.re1|Smith.re1" : "Smith.re1");
    }
  }
}

// A safety copy that cannot be removed once the bill is saved is reported,
// naming it, and keeps what it holds: the bill is saved all the same. Only
// another user's copy, which the folder lets only its owner remove (the
// sticky bit: "Operation not permitted"), is emptied instead, and the save
// is then done; a copy of the saver's own is never emptied so, nor one
// refused for any other reason.
TEST_F(TextDocuments, SafetyCopyThatCannotBeRemovedIsReported) {
  const struct {
    const char* what;
    int number;
    bool anothers;  // the copy is another user's
  } cases[] = {
      {"busy", EBUSY, false},
      {"not permitted, the saver's own", EPERM, false},
      {"not permitted, another's", EPERM, true},
      {"failing, another's", EIO, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.anothers && ::geteuid() != 0) {
      std::printf("skipped \"%s\": another user's file needs the superuser\n", c.what);
      continue;
    }
    fake.messages.shown.clear();
    std::filesystem::remove(bill + "a");
    TempFolder::Put(bill, "old");
    // The copy is a second name of the bill as it was, and so its owner's.
    ASSERT_EQ(::chown(bill.c_str(), c.anothers ? 40001 : ::geteuid(), static_cast<gid_t>(-1)), 0);
    const bool emptied = c.anothers && c.number == EPERM;
    {
      // Saved all the same: what is left beside it is named.
      FaultAt fault("remove", c.number, bill + "a");
      EXPECT_TRUE(testing::SaveAsRead("new", bill, true));
    }
    if (emptied) {
      EXPECT_TRUE(fake.messages.shown.empty());
    } else {
      ExpectOneSavedNotice("The file was saved, but what stands beside it at the following path could not be "
                           "removed:\r\n\r\n" +
                           bill + "a\r\n\r\nSmith.re1 itself is saved; Smith.re1a, its safety copy, could not be "
                                  "removed after it.");
    }
    EXPECT_EQ(TempFolder::Get(bill), "new");
    EXPECT_EQ(TempFolder::Get(bill + "a"), emptied ? "" : "old");
  }
}

// A bill may have as long a name as the folder allows (a long case title,
// in letters of one byte or two): its temporary copy, which carries the
// process and the machine besides, is named short enough to be made, and
// what a killed save of it leaves is still known and cleared by the next.
// A name of one-byte letters is cut to fill the room exactly, whatever the
// length of the process number.
TEST_F(TextDocuments, ABillOfTheLongestNameIsSavedAndItsLeftCopyCleared) {
  std::string twoByteStem;
  while (twoByteStem.size() < 241) twoByteStem += "J\xC3\xB6nes ";  // "Jönes "
  const struct {
    const char* what;
    std::string stem;
    std::size_t copyName;  // the length of the copy's name, at least
  } cases[] = {
      {"letters of two bytes", twoByteStem.substr(0, 241), kLongestFileName - 1},
      {"letters of one byte", std::string(241, 'J'), kLongestFileName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.stem + " Bill.re1";  // 250 bytes, the safety copy 251
    ASSERT_EQ(name.size(), 250u);
    const std::string longBill = dir / name;
    TempFolder::Put(longBill, "old");
    EXPECT_TRUE(WriteTextDocument("new", longBill, true));
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(TempFolder::Get(longBill), "new");
    EXPECT_EQ(dir.Names(), name);

    // As a save killed before its rename leaves it (this process counts as ended).
    const std::string left = TemporaryPathFor(dir.Path(), name);
    const std::string leftName = std::filesystem::path(left).filename().string();
    EXPECT_LE(leftName.size(), kLongestFileName);
    EXPECT_GE(leftName.size(), c.copyName);
    EXPECT_TRUE(leftName.starts_with("." + c.stem.substr(0, 100))) << leftName;
    EXPECT_NE(leftName.find("~.re1." + std::to_string(::getpid()) + "@"), std::string::npos) << leftName;
    TempFolder::Put(left, "half");
    EXPECT_TRUE(WriteTextDocument("newer", longBill, true));
    EXPECT_EQ(TempFolder::Get(longBill), "newer");
    EXPECT_EQ(dir.Names(), name);
    std::filesystem::remove(longBill);
  }
}

// A bill whose name takes all the room the folder has would be saved once
// and never again, as its safety copy (the name with "a" added) could not
// be made: it is refused at the first save, saying why, and nothing is
// written; where it stands already (made elsewhere), it is refused
// likewise, untouched. A file new to its name has no earlier content yet:
// the box says so of the saves that would follow. One byte shorter, it
// saves again and again.
TEST_F(TextDocuments, ABillOfANameWithoutRoomForItsSafetyCopyIsRefusedAtTheFirstSave) {
  for (const std::size_t length : {kLongestFileName - 1, kLongestFileName}) {
    for (const bool standsThere : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (standsThere ? ", made elsewhere" : ", new"));
      fake.messages.shown.clear();
      const std::string name = std::string(length - 4, 'S') + ".re1";
      const std::string path = dir / name;
      if (standsThere) TempFolder::Put(path, "made elsewhere");
      const bool fits = length < kLongestFileName;
      EXPECT_EQ(WriteTextDocument("first", path, true), fits);
      EXPECT_EQ(WriteTextDocument("second", path, true), fits);
      if (fits) {
        EXPECT_TRUE(fake.messages.shown.empty());
        EXPECT_EQ(TempFolder::Get(path), "second");
        EXPECT_EQ(dir.Names(), name);
        std::filesystem::remove(path);
        continue;
      }
      const std::string box = testing::AsTheBoxSaysIt(
          Saved(path, ENAMETOOLONG) +
          (standsThere ? ": while the file is saved its earlier content is kept under its name with \"a\" added, "
                         "and the folder takes no name that long. Please save it under a shorter name."
                       : ": each later save of the file keeps its earlier content, while it is saved, under its "
                         "name with \"a\" added, and the folder takes no name that long. Please save it under a "
                         "shorter name."));
      ASSERT_EQ(fake.messages.shown.size(), 2u);
      for (const auto& shown : fake.messages.shown) {
        EXPECT_EQ(shown.title, "File Not Saved");
        EXPECT_EQ(shown.text, box);
      }
      EXPECT_EQ(dir.Names(), standsThere ? name : "");
      if (standsThere) {
        EXPECT_EQ(TempFolder::Get(path), "made elsewhere");
      }
      std::filesystem::remove(path);
    }
  }
}

// Through a link, whether the safety copy's name fits is judged by the
// bill's own name in its own folder, where the copy is made: a bill named
// Smith.re1 opened through a link whose own name takes all the room saves
// again and again; a bill whose own name takes all the room, opened
// through a short link, is refused at its first save with the words that
// say so, and nothing is written. One byte shorter, it saves.
TEST_F(TextDocuments, ThroughALinkTheBillsOwnNameIsWhatMustLeaveRoomForItsCopy) {
  const std::string cases = dir / "cases";
  ASSERT_TRUE(std::filesystem::create_directory(cases));
  const std::string folder = std::filesystem::canonical(cases).string();
  const struct {
    const char* what;
    std::size_t linksName, billsName;  // their lengths
  } kCases[] = {{"a link of the longest name to Smith.re1", kLongestFileName, 9},
                {"a short link to a bill of the longest name", 9, kLongestFileName},
                {"a short link to a bill one byte shorter", 9, kLongestFileName - 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fake.messages.shown.clear();
    const std::string name = c.billsName == 9 ? "Smith.re1" : std::string(c.billsName - 4, 'S') + ".re1";
    const std::string target = folder + "/" + name;
    const std::string link = dir / (c.linksName == 9 ? std::string("Short.re1") : std::string(c.linksName - 4, 'L') + ".re1");
    TempFolder::Put(target, "the bill");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    std::optional<FileIdentity> window = testing::AsRead(link);
    const bool fits = c.billsName < kLongestFileName;
    // As the bill's window saves: what keeps the changes meanwhile is no
    // advice where only a shorter name will do.
    EXPECT_EQ(WriteTextDocument("first", link, true, "Your changes are still in this window.", &window, nullptr,
                                "To keep them meanwhile, save the bill under another name with File > Save As."),
              fits);
    EXPECT_EQ(WriteTextDocument("second", link, true, {}, &window), fits);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::Names(folder), name);
    if (fits) {
      EXPECT_TRUE(fake.messages.shown.empty());
      EXPECT_EQ(TempFolder::Get(target), "second");
    } else {
      EXPECT_EQ(TempFolder::Get(target), "the bill");
      ASSERT_EQ(fake.messages.shown.size(), 2u);
      const std::string words = Saved(link, ENAMETOOLONG) + ": " + std::filesystem::path(link).filename().string() +
                                " leads to " + target +
                                ", and while that file is saved its earlier content is kept beside it, under its own "
                                "name with \"a\" added, and its folder takes no name that long. Please save it "
                                "under a shorter name.";
      EXPECT_EQ(fake.messages.shown[0].title, "File Not Saved");
      EXPECT_EQ(fake.messages.shown[0].text,
                testing::AsTheBoxSaysIt(words + "\r\n\r\nYour changes are still in this window."));
      EXPECT_EQ(fake.messages.shown[1].text, testing::AsTheBoxSaysIt(words));
    }
    std::filesystem::remove(link);
    std::filesystem::remove(target);
  }
}

// A bill written where it stands (it has a second name) beside a whole
// safety copy that a save cut short left, whose write then fails: where the
// bill does not read as a whole document (XML cut short, with no NUL in
// it, as a drive may tear it), it is never copied over the copy, which
// keeps the earlier content whole, and the box says where; where it reads
// as a whole document, it is the latest whole content: copied, written
// back, and the copy cleared.
TEST_F(TextDocuments, ABillThatDoesNotReadAsAWholeDocumentIsNeverCopiedOverItsCopy) {
  const std::string earlier = "<?xml version=\"1.0\"?><Bill><Part>earlier</Part></Bill>";
  const struct {
    const char* what;
    std::string holds;
    bool whole;
  } kCases[] = {{"XML cut short", "<?xml version=\"1.0\"?><Bill><Part>cut sh", false},
                {"an element left open", "<?xml version=\"1.0\"?><Bill><Part>whole</Part>", false},
                {"a whole document", "<?xml version=\"1.0\"?><Bill><Part>later</Part></Bill>", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fake.messages.shown.clear();
    const std::string copy = bill + "a", second = dir / "Second.re1";
    TempFolder::Put(bill, c.holds);
    ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
    TempFolder::Put(copy, earlier);
    std::optional<FileIdentity> window = testing::AsRead(bill);
    {
      // The save's first write of the bill fails; writing it back does not.
      int writes = 0;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        return step == "write" && path == bill && ++writes == 1 ? EIO : 0;
      });
      EXPECT_FALSE(WriteTextDocument("<?xml version=\"1.0\"?><Bill><Part>new</Part></Bill>", bill, true, {}, &window));
      SetFileFaultHook(nullptr);
    }
    EXPECT_EQ(TempFolder::Get(bill), c.holds);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    if (c.whole) {
      EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
      EXPECT_EQ(fake.messages.shown[0].text.find("kept in"), std::string::npos) << fake.messages.shown[0].text;
    } else {
      EXPECT_EQ(TempFolder::Get(copy), earlier);
      EXPECT_NE(fake.messages.shown[0].text.find("Its earlier content is kept in " + copy + "."), std::string::npos)
          << fake.messages.shown[0].text;
    }
    std::filesystem::remove(bill);
    std::filesystem::remove(second);
    std::filesystem::remove(copy);
  }
}

TEST(ShortenedFileName, KeepsWholeCharactersAndTheExtension) {
  const struct {
    const char* name;
    std::size_t room;
    const char* shortened;
  } cases[] = {
      {"Smith.re1", 9, "Smith.re1"},
      {"Smith v Jones.re1", 12, "Smith v~.re1"},
      {"Smith v Jones.re1a", 12, "Smith ~.re1a"},
      // Never half of "ö" (two bytes).
      {"J\xC3\xB6nes.re1", 7, "J~.re1"},
      {"J\xC3\xB6nes.re1", 8, "J\xC3\xB6~.re1"},
      // An extension too long to be one, or none: only the start.
      {"Smith.an-extension-far-too-long", 10, "Smith.an-~"},
      {"Smith v Jones", 6, "Smith~"},
      // Where not even "~" and the extension fit, the name stays whole.
      {"Smith v Jones.re1", 4, "Smith v Jones.re1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenedFileName(c.name, c.room), c.shortened) << c.name << ", " << c.room;
}

TEST_F(TextDocuments, WindowsCodePageBothWays) {
  // "£" is A3 and "€" is 80 in the code page; a character it lacks becomes "?".
  EXPECT_TRUE(WriteTextDocument("\xC2\xA3" "1 \xE2\x82\xAC" "2 \xE6\xBC\xA2", bill, false));
  EXPECT_EQ(TempFolder::Get(bill), "\xA3" "1 \x80" "2 ?");
  EXPECT_EQ(ReadTextDocument(bill, false), "\xC2\xA3" "1 \xE2\x82\xAC" "2 ?");
}

TEST_F(TextDocuments, ReadKeepsNulsAndEmptyFiles) {
  TempFolder::Put(bill, std::string("ab\0\0", 4));
  EXPECT_EQ(ReadTextDocument(bill, true), std::string("ab\0\0", 4));
  TempFolder::Put(bill, "");
  EXPECT_EQ(ReadTextDocument(bill, true), "");
  EXPECT_TRUE(WriteTextDocument(std::string("x\0", 2), bill, true));
  EXPECT_EQ(TempFolder::Get(bill), std::string("x\0", 2));
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(TextDocuments, ReadFailuresReportAndGiveEmptyText) {
  std::filesystem::create_directory(dir / "folder");
  const struct {
    std::string path;
    int number;
  } cases[] = {
      {dir / "none.re1", ENOENT},
      {dir / "missing/none.re1", ENOENT},
      {dir / "folder", EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fake.messages.shown.clear();
    EXPECT_EQ(ReadTextDocument(c.path, true), "");
    ExpectOneError("File Not Read", Read(c.path, c.number));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "none.re1"));

  TempFolder::Put(bill, "abc");
  fake.messages.shown.clear();
  {
    FaultAt fault("read", EIO);
    EXPECT_EQ(ReadTextDocument(bill, true), "");
  }
  ExpectOneError("File Not Read", Read(bill, EIO));
}

}  // namespace
}  // namespace qv
