// Temporary copies beside a file being saved: what a save may clear of the
// copies that it finds, when machines that share a folder cannot be told
// apart by their names, and how long a copy's name may be.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "files/mdFileIO.h"
#include "files/mdTemporaryFiles.h"
#include "services/mdTextDocumentHandling.h"
#include "support/EndedProcess.h"
#include "support/FakeServices.h"
#include "support/RandomBill.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::EndedProcess;
using testing::TempFolder;

/// Answers one fact of every folder's file system, the rest as the
/// platform says, while it lives.
class FolderFact {
 public:
  FolderFact(std::string fact, long value) {
    SetFolderFactHook([fact, value](std::string_view asked, const std::string&) -> std::optional<long> {
      if (asked == fact) return value;
      return std::nullopt;
    });
  }
  ~FolderFact() { SetFolderFactHook(nullptr); }
};

// Desktops cloned from one image report one host name (and one machine
// id), and each has process numbers of its own: a number in another's copy
// may have ended here, or be this very process's. Two of them save one
// bill into one folder at once, many times each: a save never takes away
// the copy that the other is writing, nor fails for the safety copy that
// the other makes and removes meanwhile (which a small bill, saved often
// and quickly, meets most), so none fails.
TEST(TemporaryFiles, TwoMachinesOfOneNameSaveIntoOneFolderAtOnce) {
  const struct {
    const char* what;
    int entries;
    std::size_t size;  // the bill's bytes, at least
    int saves;         // by each
    bool secondName;   // the bill has another name, and is written where it stands
  } cases[] = {
      {"a large bill", 400, 100000, 200, false},
      {"a small bill", 1, 1000, 2000, false},
      {"a small bill with a second name", 1, 1000, 2000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder(TempFolder::MemoryBacked());
    const std::string path = folder / "Smith v Jones.re1";
    testing::FakeContext fake;
    const std::string text = testing::RandomBill(20261214).Make(c.entries)->XMLOutput();
    ASSERT_GT(text.size(), c.size);
    if (c.secondName) {
      TempFolder::Put(path, "old");
      ASSERT_EQ(::link(path.c_str(), (folder / "Second.re1").c_str()), 0);
    }
    // Both name their copies as the same process of the same machine, one
    // that has ended here.
    const long long process = EndedProcess();

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        SetThisWriterForTesting("office-pc", process);
        char go = 0;
        if (::read(start[0], &go, 1) != 1) _exit(255);
        int failed = 0;
        for (int n = 0; n < c.saves; ++n) failed += !WriteTextDocument(text, path, false);
        _exit(std::min(failed, 254));
      }
    }
    ::close(start[0]);
    const char go[2] = {1, 1};
    ASSERT_EQ(::write(start[1], go, 2), 2);
    ::close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed of " << c.saves;
    }
    EXPECT_EQ(TempFolder::Get(path).size(), text.size());
    if (c.secondName) {
      EXPECT_EQ(TempFolder::Get(folder / "Second.re1").size(), text.size());
    }
    EXPECT_EQ(folder.Names(), c.secondName ? "Second.re1|Smith v Jones.re1" : "Smith v Jones.re1");
  }
}

// A copy is cleared by a save only where nothing still writes it: never
// while its writer holds it (however old its time makes it look: a clock
// behind, a save that stalls); one whose writer ended is cleared at once
// where the folder's disk is this machine's own, and, where other machines
// may share the folder, only once it has been left for long, since there a
// copy of a machine of the same name may be one written at this moment by
// a machine the lock does not reach.
TEST(TemporaryFiles, ASaveClearsOnlyCopiesThatNothingWrites) {
  using std::chrono::minutes;
  const minutes now{0}, long_ago{16}, hour_ahead{-60};
  const struct {
    const char* what;
    bool held;        // its writer still holds it open
    minutes age;      // last changed so long ago
    bool onOwnDisk;   // cleared by a save where the disk is this machine's
    bool onShared;    // cleared by a save where other machines may write
  } cases[] = {
      {"being written", true, now, false, false},
      {"being written, stamped long ago", true, long_ago, false, false},
      {"being written, stamped an hour ahead", true, hour_ahead, false, false},
      {"left by a save that ended", false, now, true, false},
      {"left, stamped an hour ahead", false, hour_ahead, true, false},
      {"left long ago", false, long_ago, true, true},
  };
  for (const bool ownDisk : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (ownDisk ? ", own disk" : ", shared"));
      FolderFact disk("own disk", ownDisk ? 1 : 0);
      testing::FakeContext fake;
      TempFolder folder;
      std::string copy;
      const int fd = CreateTemporaryFile(folder.Path(), "Smith.re1", copy);
      ASSERT_GE(fd, 0) << -fd;
      ASSERT_EQ(::write(fd, "half", 4), 4);
      const auto stamp = fs::file_time_type::clock::now() - c.age;
      fs::last_write_time(copy, stamp);
      if (!c.held) ::close(fd);
      EXPECT_TRUE(WriteTextDocument("saved", folder / "Smith.re1", false));
      EXPECT_EQ(fs::exists(copy), !(ownDisk ? c.onOwnDisk : c.onShared));
      EXPECT_EQ(TempFolder::Get(folder / "Smith.re1"), "saved");
      EXPECT_TRUE(fake.messages.shown.empty());
      if (c.held) {
        // Once its writer lets go, it is as any copy left.
        ::close(fd);
        EXPECT_TRUE(WriteTextDocument("saved again", folder / "Smith.re1", false));
        EXPECT_EQ(fs::exists(copy), !(ownDisk || c.age == long_ago));
      }
    }
  }
}

// A copy is made under a name of its own, and held: one that a clearing
// takes between its making and its lock is made again.
TEST(TemporaryFiles, EachCopyHasANameOfItsOwnAndIsHeld) {
  TempFolder folder;
  std::string first, second;
  const int a = CreateTemporaryFile(folder.Path(), "Smith.re1", first);
  const int b = CreateTemporaryFile(folder.Path(), "Smith.re1", second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(first, second);
  // Another description of the file finds it locked.
  const int look = ::open(first.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(look, 0);
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  EXPECT_NE(::fcntl(look, F_OFD_SETLK, &lock), 0);
  // The lock is the copy's opening's own: closing another opening of the
  // file in this process (as a clearing here does) leaves it.
  ::close(::open(first.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_NE(::fcntl(look, F_OFD_SETLK, &lock), 0);
  ::close(a);
  EXPECT_EQ(::fcntl(look, F_OFD_SETLK, &lock), 0);
  ::close(look);
  ::close(b);
  // A folder that cannot be written gives its error.
  std::string none;
  EXPECT_EQ(CreateTemporaryFile(folder / "gone", "Smith.re1", none), -ENOENT);

  // A clearing just after the making, before the lock, takes the new copy
  // (this process counts as ended, so its own clearing will): the save goes
  // on with another copy under a new name, and is saved.
  FolderFact disk("own disk", 1);
  testing::FakeContext fake;
  const std::string bill = folder / "Smith.re1";
  TempFolder::Put(bill, "old");
  std::vector<std::string> made;
  bool taken = false;
  SetTemporaryFileMadeHook([&](const std::string& copy) {
    made.push_back(copy);
    if (made.size() > 1) return;
    RemoveLeftTemporaryFiles(folder.Path(), [](std::string_view name) { return name == "Smith.re1"; });
    taken = !fs::exists(copy);
  });
  const bool saved = WriteTextDocument("new", bill, false);
  SetTemporaryFileMadeHook(nullptr);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(fake.messages.shown.empty());
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(TempFolder::Get(bill), "new");
  EXPECT_EQ(folder.Names(), "Smith.re1");
}

// A copy whose name no longer leads to it by the time it is locked (taken
// by a clearing and another file made under its name, as a desktop cloned
// from one image may; or moved away) is not the one written: a copy of its
// own is made under a new name, and the file found is left as it is.
TEST(TemporaryFiles, ACopyIsLockedOnlyWhereItsNameStillLeadsToIt) {
  const struct {
    const char* what;
    std::function<void(const std::string& copy, const std::string& elsewhere)> meanwhile;
    const char* leftThere;  // what stands at the first copy's name afterwards; null: nothing
  } cases[] = {
      {"removed", [](const std::string& copy, const std::string&) { fs::remove(copy); }, nullptr},
      {"removed, and another file made under its name",
       [](const std::string& copy, const std::string&) {
         fs::remove(copy);
         TempFolder::Put(copy, "another machine's copy");
       },
       "another machine's copy"},
      {"moved away", [](const std::string& copy, const std::string& elsewhere) { fs::rename(copy, elsewhere); },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string elsewhere = folder / "moved away";
    std::vector<std::string> made;
    SetTemporaryFileMadeHook([&](const std::string& copy) {
      made.push_back(copy);
      if (made.size() == 1) c.meanwhile(copy, elsewhere);
    });
    std::string path;
    const int fd = CreateTemporaryFile(folder.Path(), "Smith.re1", path);
    SetTemporaryFileMadeHook(nullptr);
    ASSERT_GE(fd, 0) << -fd;
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(path, made[1]);
    struct stat opened {}, named {};
    ASSERT_EQ(::fstat(fd, &opened), 0);
    ASSERT_EQ(::lstat(path.c_str(), &named), 0);
    EXPECT_TRUE(opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) << "the copy is at its name";
    EXPECT_EQ(TempFolder::Get(made[0]), c.leftThere ? c.leftThere : "<none>");
    ::close(fd);
  }
}

// Whether a folder is on a disk of this machine's own, by the type its file
// system gives: a network share (NFS, SMB/CIFS) or a file system in user
// space that is not on a block device (fusefat on an image, sshfs) may be
// written by other machines, or by this one under a name its locks do not
// reach; the kernel's own file systems of a disk, or of memory, and one in
// user space on a block device of this machine (exfat-fuse, ntfs-3g, which
// the mount table calls "fuseblk") are this machine's.
TEST(TemporaryFiles, OnlyTheDiskAndMemoryFileSystemsOfThisMachineAreItsOwn) {
  const struct {
    const char* type;  // as the mount table names it
    unsigned long magic;  // as statfs gives it
    bool own;
  } types[] = {
      {"fuse.fusefat", 0x65735546, false}, {"fuse.sshfs", 0x65735546, false}, {"fuse", 0x65735546, false},
      {"", 0x65735546, false},             {"fuseblk", 0x65735546, true},     {"nfs", 0x6969, false},
      {"smb2", 0xFE534D42, false},         {"cifs", 0xFF534D42, false},       {"smb", 0x517B, false},
      {"9p", 0x01021997, false},           {"ceph", 0x00C36400, false},       {"proc", 0x9FA0, false},
      {"ext4", 0xEF53, true},              {"tmpfs", 0x01021994, true},       {"xfs", 0x58465342, true},
      {"btrfs", 0x9123683E, true},         {"vfat", 0x4D44, true},            {"exfat", 0x2011BAB0, true},
      {"ntfs3", 0x7366746E, true},         {"overlay", 0x794C7630, true},
  };
  for (const auto& t : types) EXPECT_EQ(IsOwnDiskFileSystem(t.magic, t.type), t.own) << t.type;
}

// The type of the file system of a device, as the mount table gives it:
// the type after the lone "-", however many optional fields come before
// it, of the last mount of the device; none for a device not mounted.
TEST(TemporaryFiles, TheMountTableGivesTheTypeOfADevicesFileSystem) {
  const std::string table =
      "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
      "46 27 7:0 / /media/stick rw,nosuid,nodev,relatime shared:5 master:2 - fuseblk /dev/loop0 rw,allow_other\n"
      "45 27 0:40 / /mnt/fat rw,nosuid,nodev,relatime - fuse.fusefat fusefat rw,user_id=0,group_id=0\n"
      "47 27 7:1 / /mnt/a\\040b rw - fuse /work/nt.img rw\n"
      "48 27 7:1 / /mnt/again rw - fuseblk /dev/loop1 rw";
  const struct {
    unsigned major, minor;
    const char* type;
  } cases[] = {{259, 2, "ext4"}, {7, 0, "fuseblk"}, {0, 40, "fuse.fusefat"}, {7, 1, "fuseblk"}, {8, 1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(MountTypeIn(table, c.major, c.minor), c.type) << c.major << ":" << c.minor;
  EXPECT_EQ(MountTypeIn("", 7, 0), "");
  EXPECT_EQ(MountTypeIn("46 27 7:0 / /media/stick rw", 7, 0), "") << "a line without its type";
}

/// The mount points of the file systems whose type starts with prefix, as
/// /proc/self/mountinfo lists them, where the path shows that file system
/// (not another mounted over it since).
std::vector<std::string> MountsOfType(std::string_view prefix) {
  std::vector<std::string> mounts;
  std::ifstream info("/proc/self/mountinfo");
  for (std::string line; std::getline(info, line);) {
    // "36 35 98:0 /root /mnt rw,noatime master:1 - ext3 /dev/root rw": the
    // device, the mount point, and after "-" the type.
    std::istringstream fields(line);
    std::string id, parent, device, root, point, field;
    fields >> id >> parent >> device >> root >> point;
    while (fields >> field && field != "-") {
    }
    std::string type;
    if (!(fields >> type) || !type.starts_with(prefix)) continue;
    // A space and the like are written in octal ("\040").
    std::string path;
    for (std::size_t i = 0; i < point.size(); ++i) {
      if (point[i] == '\\' && i + 3 < point.size()) {
        path += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        path += point[i];
      }
    }
    unsigned major = 0, minor = 0;
    struct stat st {};
    if (std::sscanf(device.c_str(), "%u:%u", &major, &minor) == 2 && ::stat(path.c_str(), &st) == 0 &&
        st.st_dev == makedev(major, minor))
      mounts.push_back(path);
  }
  return mounts;
}

// Whether a folder is on a disk of this machine's own is what its file
// system answers (the tests above answer through the hook): one that this
// machine keeps in memory (tmpfs) is; a kind not known here as a disk of
// its own (the kernel's proc) is not. (The machine's mounts of file systems
// in user space are left alone: one of a server out of reach would keep
// the test waiting.) In memory, a copy left by an ended process of this
// machine goes at the next clearing, and one of another machine stays.
TEST(TemporaryFiles, AFolderIsOnThisMachinesOwnDiskAsItsFileSystemSays) {
  const struct {
    const char* type;  // the start of the type's name in the mount table
    bool own;
  } kinds[] = {{"tmpfs", true}, {"proc", false}};
  for (const auto& kind : kinds)
    for (const std::string& mount : MountsOfType(kind.type))
      EXPECT_EQ(FolderOnOwnDisk(mount), kind.own) << kind.type << " at " << mount;
  ASSERT_FALSE(MountsOfType("proc").empty());

  std::optional<TempFolder> folder;
  for (const std::string& mount : MountsOfType("tmpfs")) {
    if (::access(mount.c_str(), W_OK) != 0) continue;
    try {
      folder.emplace(mount);
      break;
    } catch (const std::runtime_error&) {
    }
  }
  if (!folder) GTEST_SKIP() << "no file system in memory (tmpfs) that may be written is mounted here";
  EXPECT_TRUE(FolderOnOwnDisk(folder->Path()));
  const std::string ended = "." + std::to_string(EndedProcess()) + "@" + ThisMachineName() + ".1.tmp";
  const std::string elsewhere = ".4242@another-pc.1.tmp";
  folder->Write(".Smith.re1" + ended, "half");
  folder->Write(".Smith.re1" + elsewhere, "half");
  RemoveLeftTemporaryFiles(folder->Path(), [](std::string_view name) { return name == "Smith.re1"; });
  EXPECT_EQ(folder->Names(), ".Smith.re1" + elsewhere);
}

// A placeholder's stamp is a time that FAT, which keeps times to two
// seconds, and exFAT, to whole seconds, keep as it is: an even second, of
// the first three weeks of 1990, different for different names.
TEST(TemporaryFiles, APlaceholdersStampIsATimeThatFatKeeps) {
  std::vector<time_t> seconds;
  for (const std::string name : {".12 - Notes.docx.4242@office-pc.1.tmp", ".12 - Notes.docx.4242@office-pc.2.tmp",
                                 ".04 - Bill.docx.1@a.3.tmp", ".x.1@b.1.tmp", ""}) {
    SCOPED_TRACE(name);
    const struct timespec stamp = PlaceholderStamp(name);
    EXPECT_EQ(stamp.tv_nsec, 0);
    EXPECT_EQ(stamp.tv_sec % 2, 0) << "as FAT keeps it: " << stamp.tv_sec - stamp.tv_sec % 2;
    EXPECT_GE(stamp.tv_sec, 631238400);           // 2 January 1990
    EXPECT_LT(stamp.tv_sec, 631238400 + 21 * 86400);
    seconds.push_back(stamp.tv_sec);
  }
  std::sort(seconds.begin(), seconds.end());
  EXPECT_EQ(std::adjacent_find(seconds.begin(), seconds.end()), seconds.end()) << "two names of one stamp";
}

// A placeholder left by a process ended after it took the name and before
// it stamped it is known by its mark: an empty temporary file for that very
// name, made before the name was seen free. An empty file there changed
// no earlier than the mark and soon after it goes; any other stays: one
// changed before the mark was made (the user's, of the name already), or
// long after, one with content, one held locked (a placeholder being
// made, or another program's file, held by either kind of lock), one
// beside a mark that has content (a mark given up), one of another name.
TEST(TemporaryFiles, AnUnstampedPlaceholderIsKnownByItsMark) {
  const std::string name = "12 - Notes (2).docx";
  const struct {
    const char* what;
    long long after;  // milliseconds from the mark's time to the file's
    std::string content, markContent;
    const char* lock;  // how another holds it: "write", "read" (fcntl's), "flock"; null: not
    const char* at;  // the file's name; null: the mark's name
    bool cleared;
  } cases[] = {
      {"made with the mark", 0, "", "", nullptr, nullptr, true},
      {"made soon after", 3000, "", "", nullptr, nullptr, true},
      {"made before the mark", -2000, "", "", nullptr, nullptr, false},
      {"changed long after", 60000, "", "", nullptr, nullptr, false},
      {"with content", 0, "notes", "", nullptr, nullptr, false},
      {"held locked", 0, "", "", "write", nullptr, false},
      {"held locked for reading", 0, "", "", "read", nullptr, false},
      {"held by flock", 0, "", "", "flock", nullptr, false},
      {"beside a mark given up", 0, "", "x", nullptr, nullptr, false},
      {"of another name", 0, "", "", nullptr, "12 - Notes (3).docx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string mark = folder.Write("." + name + ".4242@another-pc.7.tmp", c.markContent);
    const std::string file = folder.Write(c.at ? c.at : name, c.content);
    // A little while ago, so that neither counts as old, nor is ahead of
    // the clock.
    const time_t base = std::time(nullptr) - 100;
    struct timespec when {};
    when.tv_sec = base;
    const struct timespec marked[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, mark.c_str(), marked, 0), 0);
    const long long at = static_cast<long long>(base) * 1000 + c.after;
    const struct timespec changed = {static_cast<time_t>(at / 1000), static_cast<long>(at % 1000) * 1000000};
    const struct timespec times[2] = {changed, changed};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const int held = c.lock ? ::open(file.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (c.lock && std::string(c.lock) == "flock") {
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    } else if (c.lock) {
      struct flock lock {};
      lock.l_type = std::string(c.lock) == "read" ? F_RDLCK : F_WRLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    }
    RemoveLeftTemporaryFilesAndPlaceholders(
        folder.Path(), [](std::string_view target) { return target.starts_with("12 - Notes"); },
        [](std::string_view candidate, std::string_view target) {
          return candidate.starts_with(target.substr(0, 10));
        });
    if (held >= 0) ::close(held);
    EXPECT_EQ(fs::exists(file), !c.cleared);
    EXPECT_TRUE(fs::exists(mark)) << "another machine's mark, not yet old";
  }
}

// A placeholder that could not be stamped (its drive lets only root set a
// file's times, as exFAT through FUSE for all users does) is known by what
// it holds: the PlaceholderContent of a temporary file that stands beside
// it, and nothing else. A file of that name holding anything else stays,
// whatever its time: one empty (the user's, and no mark beside it), one
// holding that and more, or less, or what another copy's placeholder holds
// (a copy not there); and so does one held locked (a placeholder being
// made, or another program's file, by either kind of lock), and one of a
// name that is not the copy's document's.
TEST(TemporaryFiles, APlaceholderThatCouldNotBeStampedIsKnownByWhatItHolds) {
  const std::string copyName = ".12 - Notes.docx.4242@another-pc.12345678901.tmp";
  const std::string ours = PlaceholderContent(copyName);
  const struct {
    const char* what;
    std::string content;
    const char* lock;  // how another holds it: "write" (fcntl's), "flock"; null: not
    const char* at;    // the file's name; null: the document's
    bool cleared;
  } cases[] = {
      {"holding what its placeholder holds", ours, nullptr, nullptr, true},
      {"empty", "", nullptr, nullptr, false},
      {"holding that and more", ours + "\n", nullptr, nullptr, false},
      {"holding less", ours.substr(0, ours.size() - 1), nullptr, nullptr, false},
      {"holding what another copy's placeholder holds",
       PlaceholderContent(".12 - Notes.docx.4242@another-pc.12345678902.tmp"), nullptr, nullptr, false},
      {"held locked", ours, "write", nullptr, false},
      {"held by flock", ours, "flock", nullptr, false},
      {"of a name of the document's own", ours, nullptr, "12 - Notes (2).docx", true},
      {"of another document's name", ours, nullptr, "13 - Activity Log.docx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string copy = folder.Write(copyName, "the document");
    const std::string file = folder.Write(c.at ? c.at : "12 - Notes.docx", c.content);
    const int held = c.lock ? ::open(file.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (c.lock && std::string(c.lock) == "flock") {
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    } else if (c.lock) {
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    }
    RemoveLeftTemporaryFilesAndPlaceholders(
        folder.Path(), [](std::string_view target) { return target == "12 - Notes.docx"; },
        [](std::string_view candidate, std::string_view target) {
          return candidate == target || candidate == "12 - Notes (2).docx";
        });
    if (held >= 0) ::close(held);
    EXPECT_EQ(fs::exists(file), !c.cleared);
    if (!c.cleared) {
      EXPECT_EQ(TempFolder::Get(file), c.content);
    }
    EXPECT_EQ(TempFolder::Get(copy), "the document") << "another machine's copy, not yet old";
  }
}

// Where the name is taken between the making of a placeholder's mark and
// the look at the name (an empty file the user makes there just then), the
// mark marks nothing, and is given a byte before it goes: where it stays
// (its process ended before it removed it), that file is not taken for a
// placeholder by the next clearing.
TEST(TemporaryFiles, AMarkOfANameTakenMeanwhileMarksNothing) {
  TempFolder folder;
  const std::string name = "12 - Notes (2).docx", to = folder / name;
  const std::string copy = folder.Write(".12 - Notes.docx.4242@another-pc.7.tmp", "the document");
  SetFileFaultHook([](std::string_view step, const std::string&) {
    if (step == "rename") return EINVAL;    // no rename without replacing
    if (step == "link") return EPERM;       // nor second names (FAT, exFAT)
    if (step == "drop mark") return EIO;    // the mark stays
    return 0;
  });
  std::string mark;
  SetTemporaryFileMadeHook([&](const std::string& made) {
    if (!made.ends_with(".tmp") || made.find(name) == std::string::npos) return;
    mark = made;
    TempFolder::Put(to, "");
  });
  const int held = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  const auto e = RenameWithoutReplacing(held, std::filesystem::path(copy).filename().string(), to);
  ::close(held);
  SetTemporaryFileMadeHook(nullptr);
  SetFileFaultHook(nullptr);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->number, EEXIST);
  ASSERT_FALSE(mark.empty());
  EXPECT_EQ(TempFolder::Get(mark), "x") << "the mark left";
  RemoveLeftTemporaryFilesAndPlaceholders(
      folder.Path(), [](std::string_view target) { return target.starts_with("12 - Notes"); },
      [](std::string_view candidate, std::string_view target) { return candidate.starts_with(target.substr(0, 10)); });
  EXPECT_EQ(TempFolder::Get(to), "") << "the user's file";
  EXPECT_EQ(TempFolder::Get(copy), "the document");
}

// FAT and exFAT (through a file system in user space) say 1,530 bytes for
// a name, where 255 characters of one byte is what fits: the room taken is
// never more than 255 bytes, so that a copy's name is shortened there too.
TEST(TemporaryFiles, TheRoomForANameIsAtMost255Bytes) {
  TempFolder folder;
  const struct {
    long said;  // what the file system says
    std::size_t room;
  } cases[] = {{1530, 255}, {1024, 255}, {256, 255}, {255, 255}, {143, 143}, {-1, 255}, {0, 255}};
  for (const auto& c : cases) {
    FolderFact said("name max", c.said);
    EXPECT_EQ(LongestFileNameIn(folder.Path()), c.room) << c.said;
  }
  EXPECT_EQ(LongestFileNameIn(folder.Path()), 255u);  // as this folder's own file system says

  // A bill of a long name is saved where the file system says 1,530 bytes
  // (as the real 255 here would refuse a copy's name any longer).
  FolderFact said("name max", 1530);
  testing::FakeContext fake;
  const std::string name = std::string(240, 'J') + " Bill.re1";
  EXPECT_EQ(fs::path(TemporaryPathFor(folder.Path(), name)).filename().string().size(), 255u);
  TempFolder::Put(folder / name, "old");
  EXPECT_TRUE(WriteTextDocument("new", folder / name, false));
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_EQ(TempFolder::Get(folder / name), "new");
  EXPECT_EQ(folder.Names(), name);
}

}  // namespace
}  // namespace qv
