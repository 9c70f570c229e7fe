// A save keeps who may read and write the bill: its owner, group, permission
// bits, access list and other names, whoever saves it; it is written where
// it stands when a new file could not be given all of that, and is then
// whole at every moment, or its safety copy is; a name that is no file is
// refused at once; a bill held for a moment by another is waited for.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <new>
#include <optional>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "files/mdFileIO.h"
#include "files/mdSaveFile.h"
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

std::string Box(const char* lead, const std::string& path, int number) {
  return std::string(lead) + "\r\n\r\n" + path + "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(number) +
         " - " + std::generic_category().message(number);
}

std::string Saved(const std::string& path, int number) {
  return Box("There was a problem writing to the following path:", path, number);
}

std::string Read(const std::string& path, int number) {
  return Box("There was a problem reading the following path:", path, number);
}

/// Saves text as the bill at path as user: the boxes shown, and "saved"
/// where it was.
std::string SaveAs(const User& user, const std::string& text, const std::string& path) {
  return AsUser(user, [&] {
    FakeContext fake;
    const bool saved = SaveAsRead(text, path, true);
    return Boxes(fake) + (saved ? "saved" : "");
  });
}

// A bill with a second name (a hard link) keeps it: the other name sees
// every save, and no safety copy is left.
TEST(SaveKeepsAccess, ABillWithASecondNameKeepsIt) {
  FakeContext fake;
  TempFolder dir;
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1";
  TempFolder::Put(bill, "old");
  ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
  struct stat before {}, after {};
  ASSERT_EQ(::stat(bill.c_str(), &before), 0);
  for (const std::string text : {"new and longer", "short"}) {
    EXPECT_TRUE(SaveAsRead(text, bill, true));
    EXPECT_EQ(TempFolder::Get(bill), text);
    EXPECT_EQ(TempFolder::Get(second), text);
  }
  ASSERT_EQ(::stat(second.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
  EXPECT_EQ(Boxes(fake), "");
}

// The owner's save asks, without giving the new file anything, whether it
// can be given all the bill has, and gives it all once, as it is to take
// the name. Where the file system then refuses what it looked as though it
// would take (here the bits, refused from the second time it is asked),
// the new file does not take the name: the bill is written where it
// stands, keeping its bits, and nothing is left beside it.
TEST(SaveKeepsAccess, ANewFileThatCannotBeGivenAllAfterAllLeavesTheBillWrittenWhereItStands) {
  FakeContext fake;
  TempFolder dir;
  const std::string bill = dir / "Smith.re1";
  TempFolder::Put(bill, "old");
  ASSERT_EQ(::chmod(bill.c_str(), 0640), 0);
  struct stat before {}, after {};
  ASSERT_EQ(::stat(bill.c_str(), &before), 0);
  int asked = 0;
  SetFileFaultHook([&](std::string_view step, const std::string&) {
    return step == "chmod" && ++asked > 1 ? EPERM : 0;
  });
  const bool saved = SaveAsRead("new", bill, true);
  SetFileFaultHook(nullptr);
  EXPECT_TRUE(saved);
  EXPECT_GE(asked, 2);
  EXPECT_EQ(TempFolder::Get(bill), "new");
  ASSERT_EQ(::stat(bill.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written where it stands";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), "Smith.re1");
  EXPECT_EQ(Boxes(fake), "");
}

// A bill written where it stands (here for its second name) keeps its old
// content whole when a step fails: the earlier content goes back, and the
// safety copy with it. Where even that fails, the copy stays, whole, and
// the box says where it is.
TEST(SaveKeepsAccess, ASaveInPlaceThatFailsLeavesTheBillAsItWas) {
  TempFolder dir;
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1", copy = bill + "a";
  const std::string old(3000, 'o'), text(5000, 'n');
  const struct {
    const char* step;
    bool ofTheCopy;  // the step works for the safety copy, not the bill
  } cases[] = {
      {"copy", true}, {"read", false}, {"create", true}, {"write", true},
      {"sync", true}, {"rename", true}, {"write", false}, {"sync", false}, {"restore", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.ofTheCopy ? " of the safety copy" : " of the bill"));
    FakeContext fake;
    fs::remove(second);
    TempFolder::Put(bill, old);
    ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
    const bool restore = std::string(c.step) == "restore";
    bool failed = false;  // the step fails once: the earlier content's flush, after it, does not
    std::string steps;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      steps += std::string(step) + " " + fs::path(path).filename().string() + "\n";
      if (restore) return step == "write" && path == bill ? EIO : step == "restore" ? EIO : 0;
      if (failed || step != c.step || path != (c.ofTheCopy ? copy : bill)) return 0;
      failed = true;
      return EIO;
    });
    EXPECT_FALSE(SaveAsRead(text, bill, true));
    SetFileFaultHook(nullptr);
    if (restore) {
      EXPECT_EQ(Boxes(fake), AsTheBoxSaysIt("File Not Saved|" + Saved(bill, EIO) +
                                            ": the file may be damaged; its earlier content is kept in " + copy +
                                            "\n"));
      EXPECT_EQ(TempFolder::Get(copy), old);
      EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1|Smith.re1a");
    } else {
      // A step of the safety copy names the file saved, and its copy.
      EXPECT_EQ(Boxes(fake),
                "File Not Saved|" + Saved(bill, EIO) + (c.ofTheCopy ? " (its safety copy, Smith.re1a)" : "") + "\n");
      EXPECT_EQ(TempFolder::Get(bill), old);
      EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
      // The earlier content written back is on disk before its copy goes.
      if (const auto back = steps.find("restore Smith.re1\n"); back != std::string::npos) {
        const auto gone = steps.find("remove Smith.re1a\n", back);
        ASSERT_NE(gone, std::string::npos) << steps;
        EXPECT_NE(steps.substr(back, gone - back).find("sync Smith.re1\n"), std::string::npos) << steps;
      }
    }
    fs::remove(copy);
  }
}

// A save where the bill stands, killed at any step: the bill is whole (its
// old text or its new one), or else the safety copy holds its old text
// whole; and the next save clears what the kill left.
TEST(SaveKeepsAccess, ASaveInPlaceKilledAtAnyStepLeavesTheBillOrItsCopyWhole) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1", copy = bill + "a";
  const std::string old(30000, 'o'), text(50000, 'n');
  const struct {
    const char* step;
    bool ofTheCopy;
    bool damaged;  // the kill leaves the bill half written: the copy tells
  } cases[] = {
      {"copy", true, false},   {"read", false, false},  {"create", true, false},
      {"write", true, false},  {"sync", true, false},   {"rename", true, false},  {"write", false, false},
      {"restore", false, true}, {"sync", false, false}, {"remove", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.ofTheCopy ? " of the safety copy" : " of the bill"));
    fs::remove(second);
    fs::remove(copy);
    TempFolder::Put(bill, old);
    ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
    const bool restore = std::string(c.step) == "restore";
    const ChildRun run = InChild([&] {
      FakeContext fake;
      int writes = 0;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        // The write of the new content fails half way (the bill's first
        // write makes its first byte a NUL).
        if (restore && step == "write" && path == bill && ++writes == 2) return EIO;
        if (step == c.step && path == (c.ofTheCopy ? copy : bill)) ::raise(SIGKILL);
        return 0;
      });
      SaveAsRead(text, bill, false);
      return std::string("not killed");
    });
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.answer;
    const std::string now = TempFolder::Get(bill);
    EXPECT_EQ(TempFolder::Get(second), now);
    if (c.damaged) {
      EXPECT_TRUE(now != old && now != text);
    }
    if (now != old && now != text) {
      EXPECT_EQ(TempFolder::Get(copy), old);
    }
    FakeContext fake;
    EXPECT_TRUE(SaveAsRead("next", bill, false));
    EXPECT_EQ(TempFolder::Get(second), "next");
    EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
  }
}

/// Reads the bill while a save in another process writes it where it
/// stands, and is held there for half a second.
void ReadDuringASaveInPlace(bool waitsLongEnough) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1";
  const std::string old(30000, 'o'), text(50000, 'n');
  TempFolder::Put(bill, old);
  ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
  int reached[2];
  ASSERT_EQ(::pipe(reached), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(reached[0]);
    FakeContext fake;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      if (step == "write" && path == bill) return EIO;
      if (step == "restore" && path == bill) {
        if (::write(reached[1], "r", 1) != 1) _exit(3);
        ::usleep(500000);
      }
      return 0;
    });
    _exit(SaveAsRead(text, bill, false) ? 1 : 0);
  }
  ::close(reached[1]);
  char r = 0;
  ASSERT_EQ(::read(reached[0], &r, 1), 1);
  ::close(reached[0]);
  FakeContext fake;
  const std::string read = ReadTextDocument(bill, false);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  if (waitsLongEnough) {
    EXPECT_EQ(read.size(), old.size());
    EXPECT_EQ(read, old);
    EXPECT_EQ(Boxes(fake), "");
  } else {
    EXPECT_EQ(read, "");
    EXPECT_EQ(Boxes(fake), AsTheBoxSaysIt("File Not Read|" + Read(bill, EWOULDBLOCK) +
                                          ": another program holds the file and has not let it go within a few "
                                          "seconds. Please try again in a moment.\n"));
  }
}

// A bill being written where it stands is locked against other saves and
// against reading: an open that comes while a save is part way through
// (here one that failed half way and is writing the earlier content back)
// waits for it, and reads the bill whole. One that has waited as long as
// it may is refused, saying why.
TEST(SaveKeepsAccess, AnOpenWaitsForASaveInPlace) {
  for (const bool waitsLongEnough : {true, false}) {
    SCOPED_TRACE(waitsLongEnough ? "waits long enough" : "waits too short a time");
    SetBusyFileWaitForTesting(waitsLongEnough ? kBusyFileWait : std::chrono::milliseconds(100));
    ReadDuringASaveInPlace(waitsLongEnough);
    SetBusyFileWaitForTesting(kBusyFileWait);
  }
}

// A name that is no plain file is refused at once, by open and by save,
// with the usual box naming it (the save's by where it stands, a link to it
// followed); nothing waits on it (a named pipe with nobody at its other end
// would wait for ever), a device is never written, and nothing is left
// beside it.
TEST(SaveKeepsAccess, ANameThatIsNoPlainFileIsRefusedAtOnce) {
  TempFolder dir;
  const std::string pipe = dir / "Pipe.re1", socket = dir / "Socket.re1", device = dir / "Device.re1",
                    folder = dir / "Folder.re1";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
  fs::create_directory(folder);
  const std::string names = dir.Names();
  const struct {
    std::string path;
    int number;
    const char* what;  // nullptr: the platform's text alone
    std::string savedAt;  // where the save says it stands
  } cases[] = {
      {pipe, EINVAL, "a named pipe", pipe},
      {socket, EINVAL, "a socket", socket},
      {device, EINVAL, "a device", "/dev/null"},
      {folder, EISDIR, nullptr, folder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ChildRun run = InChild(
        [&] {
          FakeContext fake;
          const std::string read = ReadTextDocument(c.path, true);
          const bool saved = SaveAsRead("new", c.path, true);
          return Boxes(fake) + (read.empty() ? "" : "read") + (saved ? "saved" : "");
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(run.finished) << "still waiting after 5 seconds";
    const std::string why = c.what ? std::string(": this is ") + c.what + ", not a file. Please choose another name." : "";
    EXPECT_EQ(run.answer, AsTheBoxSaysIt("File Not Read|" + Read(c.path, c.number) + why + "\nFile Not Saved|" +
                                         Saved(c.savedAt, c.number) + why + "\n"));
    EXPECT_EQ(dir.Names(), names);
  }
  ::close(listener);
}

// A symbolic link of the user's own that names nothing, and leads into a
// folder that is not there, refuses the save, saying so: the link stays,
// and nothing is made anywhere. (One that leads into a folder that stands
// has the file made there: see LinksTurnedTest.)
TEST(SaveKeepsAccess, ALinkThatNamesNothingInAFolderThatIsNotThereRefusesTheSave) {
  FakeContext fake;
  TempFolder dir;
  const std::string link = dir / "Link.re1";
  ASSERT_EQ(::symlink((dir / "gone/Smith.re1").c_str(), link.c_str()), 0);
  EXPECT_FALSE(SaveAsRead("new", link, true));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(dir.Names(), "Link.re1");
  EXPECT_TRUE(Says(Boxes(fake), "Link.re1 is a link to " + dir / "gone/Smith.re1" + ", and no folder stands at " +
                                    dir / "gone" + ". Nothing was written."))
      << Boxes(fake);
}

/// Holds a lease on the file at path in a child process, which lets go
/// (or not) a moment after it is asked to.
class LeaseHolder {
 public:
  LeaseHolder(const std::string& path, bool letsGo) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      static volatile sig_atomic_t asked = 0;
      struct sigaction action {};
      action.sa_handler = [](int) { asked = 1; };
      ::sigaction(SIGIO, &action, nullptr);
      const int fd = ::open(path.c_str(), O_RDONLY);
      const char answer = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
      if (::write(ready[1], &answer, 1) != 1 || answer != 'y') _exit(0);
      while (!asked) ::usleep(1000);
      if (letsGo) {
        ::usleep(300000);
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
      }
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 'n';
    held_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  ~LeaseHolder() { Stop(); }
  /// Ends the holder, and its lease with it.
  void Stop() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    child_ = -1;
  }
  bool held() const { return held_; }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};

// A bill under a lease (a file server holding it for a client of its own)
// is saved, or opened, once the holder lets go; one whose holder keeps it
// is refused after a short wait, saying why, and left as it was.
TEST(SaveKeepsAccess, ALeasedBillIsSavedOnceItsHolderLetsGo) {
  TempFolder dir;
  const std::string bill = dir / "Smith.re1";
  const std::string why =
      ": another program holds the file and has not let it go within a few seconds. Please try again in a moment.\n";
  SetBusyFileWaitForTesting(std::chrono::milliseconds(1500));
  for (const bool opening : {false, true}) {
    for (const bool letsGo : {true, false}) {
      SCOPED_TRACE(std::string(opening ? "opened" : "saved") + (letsGo ? ", the holder lets go" : ", it keeps it"));
      FakeContext fake;
      TempFolder::Put(bill, "old");
      LeaseHolder holder(bill, letsGo);
      if (!holder.held()) {
        SetBusyFileWaitForTesting(kBusyFileWait);
        GTEST_SKIP() << "this file system or system takes no leases (fs.leases-enable)";
      }
      const auto start = std::chrono::steady_clock::now();
      const std::string read = opening ? ReadTextDocument(bill, true) : std::string();
      if (!opening) {
        EXPECT_EQ(SaveAsRead("new", bill, true), letsGo);
      }
      const auto took = std::chrono::steady_clock::now() - start;
      // Any other look at the bill would wait for the lease too.
      holder.Stop();
      if (letsGo) {
        EXPECT_GE(took, std::chrono::milliseconds(250));
        EXPECT_EQ(TempFolder::Get(bill), opening ? "old" : "new");
        EXPECT_EQ(read, opening ? "old" : "");
        EXPECT_EQ(Boxes(fake), "");
      } else {
        EXPECT_LT(took, std::chrono::seconds(4));
        EXPECT_EQ(TempFolder::Get(bill), "old");
        EXPECT_EQ(read, "");
        EXPECT_EQ(Boxes(fake), AsTheBoxSaysIt(opening ? "File Not Read|" + Read(bill, EWOULDBLOCK) + why
                                                      : "File Not Saved|" + Saved(bill, EWOULDBLOCK) + why));
      }
      EXPECT_EQ(dir.Names(), "Smith.re1");
    }
  }
  SetBusyFileWaitForTesting(kBusyFileWait);
}

// Whoever saves a bill, everyone who could write it before can after: it
// keeps its owner, group, permission bits, access list and other extended
// attributes (a label that only the administrator may give among them),
// whether it was replaced (by its owner, or by the superuser,
// who may give all of that) or, where the saver could not give them,
// written where it stands. The owner then saves it as before. A bill the
// saver may not write is refused and left as it was.
TEST(SaveKeepsAccess, EveryoneWhoCouldWriteTheBillCanAfterASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir;
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = folder + "/Team.re1";
  const std::string probe = folder + "/probe";
  TempFolder::Put(probe, "");
  const bool keepsAttributes = ::setxattr(probe.c_str(), "user.qv", "1", 1, 0) == 0;
  const std::string grantA = AccessList(
      {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 4, kNobody}, {kMask, 6, kNobody}, {kOther, 4, kNobody}});
  const bool keepsAccessLists =
      ::setxattr(probe.c_str(), "system.posix_acl_access", grantA.data(), grantA.size(), 0) == 0;
  // A label of the security attributes, which every user sees and only the
  // administrator may give (as a security module labels files).
  const bool keepsLabels = ::setxattr(probe.c_str(), "security.qv", "team", 4, 0) == 0;
  fs::remove(probe);

  const struct {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool accessList;     // with user A granted reading and writing
    bool attribute;      // with an extended attribute of the user's
    bool label;          // with a label only the administrator may give
    const User& saver;
    const User& owner_;  // who saves it next, as its owner
    int refused;         // the error of a refused save, or 0
  } cases[] = {
      {"a member of the team saves another's bill", kB, kTeam, 0664, false, false, false, kUserA, kUserB, 0},
      {"the owner saves the team's bill", kB, kTeam, 0664, false, true, false, kUserB, kUserB, 0},
      {"an access list grants a user", kB, kB, 0644, true, false, false, kUserA, kUserB, 0},
      {"the owner saves a labelled bill that an access list shares", kB, kB, 0644, true, false, true, kUserB,
       kUserB, 0},
      {"the administrator saves a user's bill", kB, kB, 0640, true, true, false, kRoot, kUserB, 0},
      {"another user's bill the saver may not write", kB, kB, 0644, false, false, false, kUserC, kUserB, EACCES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.accessList && !keepsAccessLists) {
      std::printf("skipped \"%s\": the file system of %s keeps no access lists\n", c.what, folder.c_str());
      continue;
    }
    if ((c.attribute && !keepsAttributes) || (c.label && !keepsLabels)) {
      std::printf("skipped \"%s\": the file system of %s keeps no extended attributes\n", c.what, folder.c_str());
      continue;
    }
    fs::remove(bill);
    TempFolder::Put(bill, "old");
    ASSERT_EQ(::chown(bill.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(bill.c_str(), c.mode), 0);
    if (c.accessList) {
      ASSERT_EQ(::setxattr(bill.c_str(), "system.posix_acl_access", grantA.data(), grantA.size(), 0), 0);
    }
    if (c.attribute) {
      ASSERT_EQ(::setxattr(bill.c_str(), "user.qv", "kept", 4, 0), 0);
    }
    if (c.label) {
      ASSERT_EQ(::setxattr(bill.c_str(), "security.qv", "team", 4, 0), 0);
    }
    const std::string before = Access(bill);

    const std::string answer = SaveAs(c.saver, "theirs", bill);
    if (c.refused) {
      EXPECT_EQ(answer, AsTheBoxSaysIt("File Not Saved|" + Saved(bill, c.refused) +
                                       ": you may not write Team.re1: its owner, user 40002, lets you read it only. "
                                       "Team.re1 itself is untouched. Please ask user 40002 to let you write it.\n"));
      EXPECT_EQ(TempFolder::Get(bill), "old");
    } else {
      EXPECT_EQ(answer, "saved");
      EXPECT_EQ(TempFolder::Get(bill), "theirs");
    }
    EXPECT_EQ(Access(bill), before);
    EXPECT_EQ(TempFolder::Names(folder), "Team.re1");

    // A safety copy that a save of the saver's left (one ended before it
    // finished), which only the saver may write, stops nobody else.
    if (!c.refused) {
      EXPECT_EQ(AsUser(c.saver, [&] {
                  TempFolder::Put(bill + "a", "left");
                  return std::string(::chmod((bill + "a").c_str(), 0644) == 0 ? "left" : "not left");
                }),
                "left");
    }
    EXPECT_EQ(SaveAs(c.owner_, "the owner's", bill), "saved");
    EXPECT_EQ(TempFolder::Get(bill), "the owner's");
    EXPECT_EQ(Access(bill), before);
    EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
  }
}

/// A bill of the team in folder, owned by B and written by the team.
std::string TeamBill(const std::string& folder, const std::string& text) {
  const std::string bill = folder + "/Team.re1";
  TempFolder::Put(bill, text);
  if (::chown(bill.c_str(), kB, kTeam) != 0 || ::chmod(bill.c_str(), 0664) != 0) return {};
  return bill;
}

/// What a save of a team's bill writes: who saves it and the how-manyth
/// save of theirs it is, filled out to the same length each time.
std::string SaveText(char who, int number) {
  std::string text = std::string(1, who) + " " + std::to_string(number) + " ";
  text.resize(20000, who);
  return text;
}

/// Saves text as the bill at path in a child process, as user where one is
/// given, with the test seam's hook: the child, which ends with 0 where it
/// saved.
pid_t SaveInChild(const User* user, const std::string& path, const std::string& text, FileFaultHook hook,
                  std::optional<FileIdentity> read = std::nullopt) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (user && !Become(*user)) _exit(2);
    FakeContext fake;
    SetFileFaultHook(std::move(hook));
    if (read) _exit(WriteTextDocument(text, path, false, {}, &read) ? 0 : 1);
    _exit(SaveAsRead(text, path, false) ? 0 : 1);
  }
  return child;
}

/// A team's folder in memory, as TeamFolder makes it, with the team's bill
/// holding "old", and the bill's access as it was made. Empty paths where
/// they cannot be made so.
struct TeamsBill {
  TempFolder dir{TempFolder::MemoryBacked()};
  std::string folder = TeamFolder(dir);
  std::string bill = folder.empty() ? std::string() : TeamBill(folder, "old");
  std::string before = bill.empty() ? std::string() : Access(bill);
};

/// Where the saves of a run record, under the bill's lock, which save last
/// wrote the bill: shared by the processes forked after it is made.
struct LastSave {
  std::atomic<char> who{0};
  std::atomic<int> number{0};
};

// Two members of a team save the team's bill at once, again and again,
// each save its own text: its owner, whose saves replace it, and another,
// whose saves write it where it stands. Neither save fails, for the other's
// safety copy or for a bill that the other has just replaced (which the
// other's save, having read another file, makes anew as its own, with the
// access of the bill it read); every save reported done is the bill's
// content at its end (checked under the save's own lock, as it removes
// its copy), the last of them is what the bill holds, and whoever owns the
// bill at the end, everyone may do with it what they might before.
TEST(SaveKeepsAccess, TwoMembersOfATeamSaveTheirBillAtOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const TeamsBill team;
  ASSERT_FALSE(team.bill.empty());
  const std::string &folder = team.folder, &bill = team.bill;
  const std::string mayBefore = WhoMay(bill);
  constexpr int kSaves = 1000;
  void* shared = ::mmap(nullptr, sizeof(LastSave), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* last = new (shared) LastSave;

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t children[2];
  const User* users[2] = {&kUserB, &kUserA};
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      ::close(start[1]);
      const char who = i == 0 ? 'B' : 'A';
      if (!Become(*users[i])) _exit(255);
      char go = 0;
      if (::read(start[0], &go, 1) != 1) _exit(255);
      FakeContext fake;
      int failed = 0, lost = 0, number = 0;
      std::string text;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        if (step == "remove" && path == bill + "a") {
          lost += Contents(bill) != text;
          last->who = who;
          last->number = number;
        }
        // A save that makes the bill anew (its window's bill replaced by
        // the other's save meanwhile) may find nothing at the copy's name
        // to remove: it is the latest once its new file is renamed over
        // the bill, which the lock of the file it replaces keeps in turn.
        if (step == "rename" && path == bill) {
          last->who = who;
          last->number = number;
        }
        return 0;
      });
      for (number = 1; number <= kSaves; ++number) {
        text = SaveText(who, number);
        failed += !SaveAsRead(text, bill, false);
      }
      _exit(std::min(failed + 100 * std::min(lost, 1), 254));
    }
  }
  ::close(start[0]);
  ASSERT_EQ(::write(start[1], "gg", 2), 2);
  ::close(start[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status) % 100, 0) << "saves that failed of " << kSaves;
    EXPECT_LT(WEXITSTATUS(status), 100) << "saves reported done whose text the bill did not hold";
  }
  EXPECT_EQ(TempFolder::Get(bill), SaveText(last->who, last->number));
  EXPECT_EQ(WhoMay(bill), mayBefore);
  EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
  ::munmap(shared, sizeof(LastSave));
}

// A save that waited for another's lock, which replaced the bill meanwhile,
// never writes into the bill that the other left (it is not the file it
// read): the owner's save, which replaces the bill, is held before its
// rename while a colleague's, which read the bill before and writes it
// where it stands, opens it and waits. Both are saved, in their turn: the
// colleague's last, as a file of their own with the access of the bill
// they read, so that everyone may do with it what they might before.
TEST(SaveKeepsAccess, ASaveThatWaitedForAnotherMakesTheBillAnewWithTheAccessOfTheOneItRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const TeamsBill team;
  ASSERT_FALSE(team.bill.empty());
  const std::string &folder = team.folder, &bill = team.bill;
  const std::string mayBefore = WhoMay(bill);
  int held[2], go[2], opened[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(opened), 0);
  // The colleague's window read the bill before the owner's save began.
  const auto readBefore = AsRead(bill);
  ASSERT_TRUE(readBefore.has_value());
  const pid_t owner = SaveInChild(&kUserB, bill, "the owner's", [&](std::string_view step, const std::string& path) {
    char c = 0;
    if (step == "rename" && path == bill && (::write(held[1], "h", 1) != 1 || ::read(go[0], &c, 1) != 1)) _exit(3);
    return 0;
  });
  ASSERT_GT(owner, 0);
  char c = 0;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  const auto opens = [&](std::string_view step, const std::string& path) {
    if (step == "look" && path == bill && ::write(opened[1], "o", 1) != 1) _exit(3);
    return 0;
  };
  const pid_t colleague = SaveInChild(&kUserA, bill, "the colleague's", opens, readBefore);
  ASSERT_GT(colleague, 0);
  ASSERT_EQ(::read(opened[0], &c, 1), 1);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  for (const pid_t child : {owner, colleague}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (child == owner ? "owner " : "colleague ") << status;
  }
  for (int* p : {held, go, opened}) {
    ::close(p[0]);
    ::close(p[1]);
  }
  EXPECT_EQ(TempFolder::Get(bill), "the colleague's");
  EXPECT_EQ(WhoMay(bill), mayBefore);
  EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
}

// An access list given to the bill by hand is kept as it was given, by
// the owner's saves and a colleague's: a named entry that the bill's group
// already gives its user included (it keeps them in should the group
// change). A save rewrites no access that gives everybody what it gives.
TEST(SaveKeepsAccess, AnAccessListGivenByHandIsKeptAsItWasGiven) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = TeamBill(folder, "the bill");
  ASSERT_FALSE(bill.empty());
  const std::string namesA = AccessList({{kUserObject, 6, kNobody},
                                         {kNamedUser, 6, kA},
                                         {kGroupObject, 6, kNobody},
                                         {kMask, 6, kNobody},
                                         {kOther, 4, kNobody}});
  if (::setxattr(bill.c_str(), "system.posix_acl_access", namesA.data(), namesA.size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  const std::string before = Access(bill);
  for (const User* user : {&kUserB, &kUserA, &kUserB}) {
    SCOPED_TRACE(user->uid);
    EXPECT_EQ(SaveAs(*user, "a save", bill), "saved");
    EXPECT_EQ(Access(bill), before);
  }
}

/// A save of text as the bill at path by user, in a child process, killed
/// at its first write into the bill: its safety copy made, the bill as it
/// was.
ChildRun KilledAtItsFirstWrite(const User& user, const std::string& bill, const std::string& text) {
  return InChild([&] {
    if (!Become(user)) return std::string("could not become the user");
    FakeContext fake;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      if (step == "write" && path == bill) ::raise(SIGKILL);
      return 0;
    });
    SaveAsRead(text, bill, false);
    return std::string("not killed");
  });
}

// A colleague's save that writes the bill where it stands, killed once its
// safety copy is made, leaves a copy that those who may read and write the
// bill may read and replace: its owner, its team, and a user its access
// list grants; nobody else. In a folder where only a file's owner may
// replace it (the sticky bit), the owner's saves write into that copy
// instead, and empty it where they cannot remove it; the colleague's next
// save removes it.
TEST(SaveKeepsAccess, ASafetyCopyLeftByAKilledSaveServesTheWholeTeam) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "in a folder with the sticky bit" : "in a team's folder");
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string folder = sticky ? StickyTeamFolder(dir) : TeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string old(30000, 'o');
    const std::string bill = TeamBill(folder, old), copy = bill + "a";
    ASSERT_FALSE(bill.empty());
    ASSERT_EQ(::chmod(bill.c_str(), 0660), 0);
    const std::string grantC = AccessList({{kUserObject, 6, kNobody},
                                           {kNamedUser, 6, kC},
                                           {kGroupObject, 6, kNobody},
                                           {kMask, 6, kNobody},
                                           {kOther, 0, kNobody}});
    const bool accessList = ::setxattr(bill.c_str(), "system.posix_acl_access", grantC.data(), grantC.size(), 0) == 0;
    if (!accessList) std::printf("the file system of %s keeps no access lists: user C is not tried\n", folder.c_str());
    const std::string before = Access(bill);

    const ChildRun killed = KilledAtItsFirstWrite(kUserA, bill, std::string(50000, 'n'));
    ASSERT_TRUE(killed.finished);
    ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.answer;
    ASSERT_EQ(TempFolder::Get(copy), old);
    const auto reads = [&](const User& user) {
      return AsUser(user, [&] { return Contents(copy) == old ? std::string("read") : std::string("not read"); });
    };
    EXPECT_EQ(reads(kUserB), "read") << "the bill's owner";
    EXPECT_EQ(reads(kUserA), "read") << "the team";
    if (accessList) {
      EXPECT_EQ(reads(kUserC), "read") << "a user the access list grants";
    }

    for (const char* text : {"the owner's", "the owner's again"}) {
      EXPECT_EQ(SaveAs(kUserB, text, bill), "saved");
      EXPECT_EQ(TempFolder::Get(bill), text);
      EXPECT_EQ(Access(bill), before);
      if (sticky) {
        EXPECT_EQ(TempFolder::Names(folder), "Team.re1|Team.re1a");
        EXPECT_EQ(TempFolder::Get(copy), "") << "emptied where it cannot be removed";
      } else {
        EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
      }
    }
    EXPECT_EQ(SaveAs(kUserA, "the colleague's", bill), "saved");
    EXPECT_EQ(TempFolder::Get(bill), "the colleague's");
    EXPECT_EQ(Access(bill), before);
    EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
  }
}

// In a team's folder where only a file's owner may replace it, a
// colleague's save of the bill is cut short once its safety copy is
// written: the copy is theirs, given what the bill gives. Whatever groups
// the bill's access list names and gives less than everyone else, the
// copy lets nobody open it who may not open the bill, as the platform
// answers each of the tests' users; another member's save knows it as the
// copy that a save made, writes into it and saves the bill; and the
// colleague's next save clears it.
TEST(SaveKeepsAccess, AColleaguesCopyIsKnownWhateverGroupsTheBillsListGivesLessThanEveryoneElse) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const gid_t outsiders = kC, colleagues = kA;  // the groups of their own of user C and of user A
  const struct {
    const char* what;
    std::string list;
  } lists[] = {
      {"a group named with nothing, everyone else reading",
       AccessList({{kUserObject, 6, kNobody}, {kGroupObject, 6, kNobody}, {kNamedGroupEntry, 0, outsiders},
                   {kMask, 6, kNobody}, {kOther, 4, kNobody}})},
      {"a group named reading, everyone else writing too",
       AccessList({{kUserObject, 6, kNobody}, {kGroupObject, 6, kNobody}, {kNamedGroupEntry, 4, outsiders},
                   {kMask, 6, kNobody}, {kOther, 6, kNobody}})},
      {"a user and a group named, everyone else reading",
       AccessList({{kUserObject, 6, kNobody}, {kNamedUser, 4, kC}, {kGroupObject, 6, kNobody},
                   {kNamedGroupEntry, 0, outsiders}, {kMask, 6, kNobody}, {kOther, 4, kNobody}})},
      {"the colleague's own group named reading, everyone else writing too",
       AccessList({{kUserObject, 6, kNobody}, {kGroupObject, 6, kNobody}, {kNamedGroupEntry, 4, colleagues},
                   {kNamedGroupEntry, 0, outsiders}, {kMask, 6, kNobody}, {kOther, 6, kNobody}})},
  };
  const User* everyone[] = {&kUserA, &kUserB, &kUserC, &kUserD};
  for (const auto& c : lists) {
    SCOPED_TRACE(c.what);
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string folder = StickyTeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string old(3000, 'o');
    const std::string bill = TeamBill(folder, old), copy = bill + "a";
    ASSERT_FALSE(bill.empty());
    if (::setxattr(bill.c_str(), "system.posix_acl_access", c.list.data(), c.list.size(), 0) != 0)
      GTEST_SKIP() << "the file system of " << folder << " keeps no access lists";
    const std::string before = Access(bill);

    const ChildRun killed = KilledAtItsFirstWrite(kUserA, bill, std::string(5000, 'n'));
    ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.answer;
    ASSERT_EQ(TempFolder::Get(copy), old);
    for (const User* user : everyone) {
      const std::string copyOpens = OpensAs(*user, copy), billOpens = OpensAs(*user, bill);
      for (const char right : {'r', 'w'}) {
        if (copyOpens.find(right) == std::string::npos) continue;
        EXPECT_NE(billOpens.find(right), std::string::npos)
            << "user " << user->uid << " opens the copy \"" << copyOpens << "\", the bill \"" << billOpens << "\"";
      }
    }

    EXPECT_EQ(SaveAs(kUserD, "the member's", bill), "saved");
    EXPECT_EQ(TempFolder::Get(bill), "the member's");
    EXPECT_EQ(TempFolder::Get(copy), "") << "emptied where it cannot be removed";
    EXPECT_EQ(SaveAs(kUserA, "the colleague's", bill), "saved");
    EXPECT_EQ(TempFolder::Get(bill), "the colleague's");
    EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
    EXPECT_EQ(Access(bill), before);
  }
}

// A save written where the bill stands, cut short part way, leaves the bill
// torn and its earlier content whole in the safety copy. A save that then
// replaces the bill (its owner's) keeps that copy as it is, since the bill
// is never written where it stands by it: where it fails (a full disk),
// the copy still holds the bill's last whole content; where it is made,
// the copy goes.
TEST(SaveKeepsAccess, ASaveThatReplacesTheBillKeepsTheCopyThatASaveCutShortLeft) {
  FakeContext fake;
  TempFolder dir;
  const std::string bill = dir / "Smith.re1", copy = bill + "a";
  const std::string torn = "<qmrbill><new>" + std::string(100, 'n') + std::string(50, 'o');
  const std::string earlier = "<qmrbill><old>" + std::string(150, 'o') + "</old></qmrbill>";
  TempFolder::Put(bill, torn);
  TempFolder::Put(copy, earlier);
  SetFileFaultHook([&](std::string_view step, const std::string& path) {
    return step == "write" && path == bill ? ENOSPC : 0;
  });
  EXPECT_FALSE(SaveAsRead("the owner's", bill, false));
  SetFileFaultHook(nullptr);
  EXPECT_EQ(Boxes(fake), "File Not Saved|" + Saved(bill, ENOSPC) + "\n");
  EXPECT_EQ(TempFolder::Get(bill), torn);
  EXPECT_EQ(TempFolder::Get(copy), earlier);

  fake.messages.shown.clear();
  EXPECT_TRUE(SaveAsRead("the owner's", bill, false));
  EXPECT_EQ(TempFolder::Get(bill), "the owner's");
  EXPECT_EQ(dir.Names(), "Smith.re1");
  EXPECT_EQ(Boxes(fake), "");
}

// In a team's folder with the sticky bit, a safety copy that a colleague's
// save cut short left, which the bill's owner may neither remove nor write
// (as one made before copies gave the owner that), keeps nothing from the
// owner's save, which replaces the bill and needs nothing from the copy's
// name: the bill is saved, and the box says so, and what it could not
// clear, whose it is and who may clear it. The colleague's next save
// clears it, and the owner saves again.
TEST(SaveKeepsAccess, ACopyTheOwnerMayNotClearIsLeftAndNamedOnceTheOwnersSaveIsMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = StickyTeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = TeamBill(folder, "old"), copy = bill + "a";
  ASSERT_FALSE(bill.empty());
  const std::string grantA = AccessList(
      {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 4, kNobody}, {kMask, 6, kNobody}, {kOther, 0, kNobody}});
  ASSERT_EQ(::chmod(bill.c_str(), 0640), 0);
  if (::setxattr(bill.c_str(), "system.posix_acl_access", grantA.data(), grantA.size(), 0) != 0)
    GTEST_SKIP() << "the file system of " << folder << " keeps no access lists";
  const std::string before = Access(bill);
  TempFolder::Put(copy, "earlier");
  ASSERT_EQ(::chown(copy.c_str(), kA, kTeam), 0);
  ASSERT_EQ(::chmod(copy.c_str(), 0640), 0);
  ASSERT_EQ(::setxattr(copy.c_str(), "system.posix_acl_access", grantA.data(), grantA.size(), 0), 0);

  EXPECT_EQ(SaveAs(kUserB, "the owner's", bill),
            "File Saved|The file was saved, but what stands beside it at the following path could not be "
            "removed:\r\n\r\n" +
                copy +
                "\r\n\r\nTeam.re1 is saved; Team.re1a, its safety copy's name, could not be cleared after it: a copy "
                "that a save by user 40001 that was cut short left has that name, which this folder lets only user "
                "40001 or an administrator remove. Please ask user 40001 or an administrator to remove Team.re1a, or "
                "user 40001 to save Team.re1.\nsaved");
  EXPECT_EQ(TempFolder::Get(bill), "the owner's");
  EXPECT_EQ(TempFolder::Get(copy), "earlier");
  EXPECT_EQ(SaveAs(kUserA, "the colleague's", bill), "saved");
  EXPECT_EQ(TempFolder::Names(folder), "Team.re1");
  EXPECT_EQ(SaveAs(kUserB, "the owner's", bill), "saved");
  EXPECT_EQ(TempFolder::Get(bill), "the owner's");
  EXPECT_EQ(Access(bill), before);
}

// A save where the bill stands comes only once there is room for its new
// content: on a disk too full for it, the bill is never written, and the
// save is refused with nothing left beside it.
TEST(SaveKeepsAccess, ASaveInPlaceTakesItsRoomBeforeItWrites) {
  if (::geteuid() != 0) GTEST_SKIP() << "a small file system of its own needs the superuser";
  const ChildRun run = InChild([] {
    // A file system in memory of 64 KiB, mounted where only this process
    // sees it.
    TempFolder dir;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
      return std::string("skip: ") + std::strerror(errno);
    const std::string bill = dir / "Smith.re1", second = dir / "Second.re1";
    const std::string old(16000, 'o');
    TempFolder::Put(bill, old);
    if (::link(bill.c_str(), second.c_str()) != 0) return std::string("no second name");
    std::string steps;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      if (path == bill) steps += std::string(step) + " ";
      return 0;
    });
    FakeContext fake;
    const bool saved = SaveAsRead(std::string(60000, 'n'), bill, false);
    SetFileFaultHook(nullptr);
    const bool written = steps.find("write") != std::string::npos || steps.find("restore") != std::string::npos;
    std::string boxes = Boxes(fake);
    if (const auto at = boxes.find(bill); at != std::string::npos) boxes.replace(at, bill.size(), "<bill>");
    const std::string answer = std::string(saved ? "saved" : "refused") + "#" + boxes + "#" +
                               (written ? "written" : "never written") + "#" +
                               (TempFolder::Get(bill) == old ? "whole" : "changed") + "#" + dir.Names();
    (void)::umount2(dir.Path().c_str(), MNT_DETACH);
    return answer;
  });
  ASSERT_TRUE(run.finished);
  if (run.answer.starts_with("skip: ")) GTEST_SKIP() << "no file system of its own: " << run.answer.substr(6);
  EXPECT_EQ(run.answer,
            "refused#File Not Saved|" + Saved("<bill>", ENOSPC) + "\n#never written#whole#Second.re1|Smith.re1");
}

// A save where the bill stands is waited for by the process's other
// threads too: a read, which then reads the bill whole, and another save,
// which then saves over it. (The lock is the open file's, not the
// process's.)
TEST(SaveKeepsAccess, ASaveInPlaceIsWaitedForByTheOtherThreadsOfItsProcess) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1", copy = bill + "a";
  const std::string old(30000, 'o'), text(50000, 'n'), other(40000, 'x');
  for (const bool reading : {true, false}) {
    SCOPED_TRACE(reading ? "a read" : "a save");
    fs::remove(second);
    TempFolder::Put(bill, old);
    ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
    static thread_local bool held = false;  // the thread of the save that is held
    std::promise<void> reached;
    static thread_local bool restoring = false;  // the held save writes its earlier content back
    restoring = false;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      if (!held || path != bill) return 0;
      if (step == "write" && !restoring) return EIO;
      if (step == "restore") {
        restoring = true;
        reached.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
      return 0;
    });
    std::optional<FileError> failed;
    std::thread first([&] {
      held = true;
      failed = SaveFile(bill, text, copy);
    });
    reached.get_future().wait();
    std::string read;
    const auto answer = reading ? ReadWholeFile(bill, read) : SaveFile(bill, other, copy);
    first.join();
    SetFileFaultHook(nullptr);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->number, EIO);
    EXPECT_FALSE(answer.has_value()) << answer->description;
    if (reading) {
      EXPECT_EQ(read.size(), old.size());
      EXPECT_EQ(read, old);
      EXPECT_EQ(TempFolder::Get(bill), old);
    } else {
      EXPECT_EQ(TempFolder::Get(bill), other);
    }
    EXPECT_EQ(TempFolder::Get(second), TempFolder::Get(bill));
    EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
  }
}

// Two saves one after the other, the second waiting for the first: the
// first removes its safety copy before it lets go of the bill, so that it
// never takes the copy that the second makes once it has the bill. (The
// first is held at the removal as long as a second save would take to
// come; the second is held once its copy is made, until the first has
// ended.)
TEST(SaveKeepsAccess, ASaveRemovesItsSafetyCopyBeforeTheNextSaveMakesOne) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string bill = dir / "Smith.re1", copy = bill + "a";
  TempFolder::Put(bill, "old");
  int atRemoval[2], copied[2], toSecond[2];
  ASSERT_EQ(::pipe(atRemoval), 0);
  ASSERT_EQ(::pipe(copied), 0);
  ASSERT_EQ(::pipe(toSecond), 0);
  const pid_t first = SaveInChild(nullptr, bill, "the first save", [&](std::string_view step, const std::string& path) {
    if (step == "remove" && path == copy) {
      if (::write(atRemoval[1], "r", 1) != 1) _exit(3);
      // Until the second save has made its copy, or a second.
      pollfd p{copied[0], POLLIN, 0};
      (void)::poll(&p, 1, 1000);
    }
    return 0;
  });
  ASSERT_GT(first, 0);
  char c = 0;
  ASSERT_EQ(::read(atRemoval[0], &c, 1), 1);
  const auto heldWithItsCopy = [&](std::string_view step, const std::string& path) {
    if (step == "write" && path == bill) {
      if (::write(copied[1], "c", 1) != 1 || ::read(toSecond[0], &c, 1) != 1) _exit(3);
    }
    return 0;
  };
  const pid_t second = SaveInChild(nullptr, bill, "the second save", heldWithItsCopy);
  ASSERT_GT(second, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first save " << status;
  // The second save is held with its copy made.
  pollfd p{copied[0], POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  EXPECT_EQ(TempFolder::Get(copy), "the first save") << "the second save's copy";
  ASSERT_EQ(::write(toSecond[1], "g", 1), 1);
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second save " << status;
  EXPECT_EQ(TempFolder::Get(bill), "the second save");
  EXPECT_EQ(dir.Names(), "Smith.re1");
  for (int* pipe : {atRemoval, copied, toSecond}) {
    ::close(pipe[0]);
    ::close(pipe[1]);
  }
}

// The owner's own change to the bill's access made the moment their save
// has put the new bill at its name (before the save looks again at what
// guards it) stands: widened by chmod 0664, or its access list taken away
// so that the team member it kept out may write it. Only the owner, or the
// administrator, may change it, and nobody gains by their own choice.
TEST(SaveKeepsAccess, TheOwnersChangeRightAfterTheirSaveStands) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const std::string keepOutD = AccessList({{kUserObject, 6, kNobody},
                                           {kNamedUser, 0, kD},
                                           {kGroupObject, 6, kNobody},
                                           {kMask, 6, kNobody},
                                           {kOther, 0, kNobody}});
  const struct {
    const char* what;
    bool listed;  // the bill's access list keeps the member out
    const User* then;
    const char* opens;
  } cases[] = {
      {"chmod 0664: an outsider may read it", false, &kUserC, "r"},
      {"the access list taken away: the member kept out may write it", true, &kUserD, "rw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string folder = TeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string bill = folder + "/Smith.re1";
    PutAs(bill, "the bill", kB, kTeam, 0660);
    if (c.listed && ::setxattr(bill.c_str(), "system.posix_acl_access", keepOutD.data(), keepOutD.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
    ASSERT_EQ(OpensAs(kUserD, bill), c.listed ? "-" : "rw");
    const std::string saved = AsUser(kUserB, [&] {
      FakeContext fake;
      bool changed = false;
      // As the save flushes the folder once the new bill has the name.
      SetFileFaultHook([&](std::string_view step, const std::string&) {
        if (step == "sync folder" && !changed && Contents(bill) == "the save") {
          changed = c.listed ? ::removexattr(bill.c_str(), "system.posix_acl_access") == 0
                             : ::chmod(bill.c_str(), 0664) == 0;
        }
        return 0;
      });
      const bool made = SaveAsRead("the save", bill);
      SetFileFaultHook(nullptr);
      return std::string(made ? "saved" : "not saved") + (changed ? ", changed" : ", not changed") + Boxes(fake);
    });
    EXPECT_EQ(saved, "saved, changed");
    EXPECT_EQ(Contents(bill), "the save");
    EXPECT_EQ(OpensAs(*c.then, bill), c.opens) << AccessSaid(bill);
  }
}

}  // namespace
}  // namespace qv
