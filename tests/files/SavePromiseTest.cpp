// What a save promises, checked at every step of every save: a save of a
// team's bill is cut short (the process ends, as in a crash) at each step
// it passes through, by each member of the team, in each kind of folder a
// team keeps its bills in; then each member saves the bill in turn. At the
// moment it is cut short the bill holds a whole content, or its safety
// copy (a file of its own) holds the earlier one whole; a save reported as
// made leaves the bill holding exactly that save's content, one refused
// leaves it as it was and names what stands in the way; the owner and the
// administrator can always save afterwards, and so can a colleague who may
// write the bill, except where the folder keeps them from clearing what
// the cut-short save left; and what it left is cleared by the next save
// that may clear it. Besides, at every step nothing in the folder opens
// for a member of the team who may not read the bill, nor for a user
// outside the team, where the bill does not, whatever the saver's umask
// and the folder's default access list; and what such a member plants at
// the copy's name (a link to a file of theirs or of a third user's, or a
// file of their own held open) never receives anything of the bill. The
// program's open of the bill, after a save cut short, shows it whole or
// says that a save was cut short and names the copy, never a torn bill
// without a word, and never names what the member planted; and each flush
// the save's order needs is made, as the flush calls themselves show.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FailureBoxes.h"
#include "support/FakeServices.h"
#include "support/FlushRecorder.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"
#include "support/UserSpaceFat.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

enum class FolderKind {
  kOwnersOwn,            // drwxr-xr-x owner: the colleague may write the bill, not the folder
  kTeams,                // drwxrwsr-x root:team
  kTeamsSticky,          // drwxrwsr-t root:team: only a file's owner removes it
  kTeamsStickyDefaults,  // the same, its default access list giving the team rw and the outsider r
  kUserSpaceFat          // FAT through fusefat: the mount gives every file the same owner
};

enum class Sharing {
  kGroup,       // the bill team 0660: the colleague writes it as one of the team
  kAccessList,  // the bill team 0640, its access list granting the colleague, the member nothing
  kOwnersGroup  // the bill in the owner's own group 0640, its access list granting the colleague
};

/// What the member who may not read the bill plants at the copy's name
/// before a save.
enum class Plant { kNothing, kLinkToTheirOwn, kLinkToAThirdUsers, kFileHeldOpen, kFileLikeACopy };

struct Member {
  const char* name;
  const User* user;
  char letter;  // the mark of this member's texts
};

const Member kOwner{"the owner", &kUserB, 'O'};
const Member kColleague{"a colleague", &kUserA, 'C'};
const Member kAdministrator{"the administrator", &kRoot, 'R'};

// Who may not read the bill: a member of the team (where the bill's access
// list gives them nothing, or the bill is in the owner's own group), who
// may make files in the team's folders; a user outside the team.
const User& kMember = kUserD;
const User& kOutsider = kUserC;

constexpr mode_t kUmasks[] = {022, 002, 077};

const std::string kLoot = "the member's own file", kNotes = "the third user's notes", kPlanted = "planted";

/// A bill of the given length whose notes say text, filled with letter.
std::string BillSaying(const std::string& text, char letter, std::size_t length) {
  const std::string start = "<qmrbill><notes>" + text, end = "</notes></qmrbill>";
  return start + std::string(length - start.size() - end.size(), letter) + end;
}

const std::string kOld = BillSaying("", 'o', 3000);

/// The bill a member's save writes: its notes say the member and what it
/// is, shorter than the bill's earlier text, so that a save written where
/// the bill stands leaves it torn until it is cut; and torn at any byte of
/// the notes, it would still read as a bill.
std::string TextOf(const Member& member, const char* what) {
  return BillSaying(std::string(member.name) + " " + what + " ", member.letter, 2000);
}

/// Where a save is cut short: at the how-manyth step of the test seam it
/// passes through; where halfWay, that step (a write) fails half way
/// through and the save is cut short at its next step.
struct Cut {
  std::size_t at;
  bool halfWay;
};

std::string Refused(const std::string& path, int number, const std::string& why) {
  return AsTheBoxSaysIt("File Not Saved|There was a problem writing to the following path:\r\n\r\n" + path +
                        "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(number) + " - " +
                        std::generic_category().message(number) + ": " + why + "\n");
}

/// What a file holds, said shortly: "the earlier text", the text of a
/// member's save, "nothing", or so many bytes of another text.
std::string What(const std::string& content) {
  if (content == kOld) return "the earlier text";
  if (content.empty()) return "nothing";
  if (content == "<none>") return "no file";
  for (const Member* m : {&kOwner, &kColleague, &kAdministrator})
    for (const char* what : {"cut short", "next", "after", "again"})
      if (content == TextOf(*m, what)) return std::string(m->name) + "'s text (" + what + ")";
  return "a torn text of " + std::to_string(content.size()) + " bytes";
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

class SavePromise : public ::testing::TestWithParam<std::tuple<FolderKind, Sharing>> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    kind_ = std::get<0>(GetParam());
    sharing_ = std::get<1>(GetParam());
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    folder_ = dir_ / "bills";
    fs::create_directory(folder_);
    const bool made = kind_ == FolderKind::kOwnersOwn || kind_ == FolderKind::kUserSpaceFat
                          ? ::chown(folder_.c_str(), kB, kB) == 0 && ::chmod(folder_.c_str(), 0755) == 0
                          : ::chown(folder_.c_str(), 0, kTeam) == 0 &&
                                ::chmod(folder_.c_str(), kind_ == FolderKind::kTeams ? 02775 : 03775) == 0;
    ASSERT_TRUE(made) << "the folder could not be made";
    bill_ = folder_ + "/Smith.re1";
    copy_ = bill_ + "a";
    if (kind_ == FolderKind::kTeamsStickyDefaults) {
      const std::string defaults = AccessList({{kUserObject, 6, kNobody},
                                               {kNamedUser, 4, kC},
                                               {kGroupObject, 6, kNobody},
                                               {kMask, 6, kNobody},
                                               {kOther, 0, kNobody}});
      if (::setxattr(folder_.c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << folder_ << " keeps no access lists";
    }
    if (sharing_ != Sharing::kGroup) {
      TempFolder::Put(bill_, kOld);
      const std::string list = BillsAccessList();
      if (::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << folder_ << " keeps no access lists";
    }
    // The files of the member and of a third user that a planted link
    // leads to: anyone may write them, and they are never written by a save.
    for (const auto& [name, owner, text] : {std::tuple("member", kD, kLoot), std::tuple("third", kC, kNotes)}) {
      const std::string theirs = dir_ / name;
      fs::create_directory(theirs);
      const std::string file = theirs + "/file";
      TempFolder::Put(file, text);
      ASSERT_EQ(::chown(theirs.c_str(), owner, owner), 0);
      ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
      ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
      const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
  }

  /// The bill's access list, where it has one.
  std::string BillsAccessList() const {
    if (sharing_ == Sharing::kAccessList)
      return AccessList({{kUserObject, 6, kNobody},
                         {kNamedUser, 6, kA},
                         {kNamedUser, 0, kD},
                         {kGroupObject, 4, kNobody},
                         {kMask, 6, kNobody},
                         {kOther, 0, kNobody}});
    return AccessList(
        {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 4, kNobody}, {kMask, 6, kNobody}, {kOther, 0, kNobody}});
  }

  /// The members of the team. On FAT through fusefat the mount gives every
  /// file its user, group and bits, and the file system lets anyone do
  /// anything: each member's save is the owner's.
  std::vector<const Member*> Members() const {
    if (kind_ == FolderKind::kUserSpaceFat) return {&kOwner};
    return {&kOwner, &kColleague, &kAdministrator};
  }

  /// The folder emptied, and the bill made anew as the team keeps it,
  /// holding kOld.
  void MakeBill() {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    TempFolder::Put(bill_, kOld);
    if (kind_ == FolderKind::kUserSpaceFat) {
      // As the owner's own new files are made, which the mount gives
      // every file.
      ASSERT_EQ(::chown(bill_.c_str(), kB, kB), 0);
      ASSERT_EQ(::chmod(bill_.c_str(), 0644), 0);
      return;
    }
    ASSERT_EQ(::chown(bill_.c_str(), kB, sharing_ == Sharing::kOwnersGroup ? kB : kTeam), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), sharing_ == Sharing::kGroup ? 0660 : 0640), 0);
    // Not the list a folder's defaults gave it: the bill's own, or none.
    (void)::removexattr(bill_.c_str(), "system.posix_acl_access");
    if (sharing_ != Sharing::kGroup) {
      const std::string list = BillsAccessList();
      ASSERT_EQ(::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
    }
  }

  /// Installs the test seam of a save in this process (a child): hook
  /// first, and then, on FAT, the answers of fusefat.
  void Seam(FileFaultHook hook, std::optional<UserSpaceFat>& fat) const {
    if (kind_ == FolderKind::kUserSpaceFat) fat.emplace(std::move(hook));
    else SetFileFaultHook(std::move(hook));
  }

  /// The steps of the test seam that a whole save by member passes through
  /// from the bill as MakeBill leaves it, a line each: the step and the
  /// path it works for, without the folder; with the flushes among them
  /// (FlushStep) where withFlushes.
  std::vector<std::string> StepsOf(const Member& member, bool withFlushes) {
    MakeBill();
    const std::string steps = AsUser(*member.user, [&] {
      std::string steps;
      std::optional<UserSpaceFat> fat;
      Seam([&](std::string_view step, const std::string& path) {
        steps += std::string(step) + " " + fs::path(path).filename().string() + "\n";
        return 0;
      }, fat);
      ScopedFlushListener flushes([&](const std::string& path, bool folder) {
        if (withFlushes) steps += FlushStep(path, folder) + "\n";
      });
      FakeContext fake;
      SaveAsRead(TextOf(member, "cut short"), bill_);
      return steps;
    });
    std::vector<std::string> lines;
    std::istringstream in(steps);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  /// Cuts member's save short where cut says: true where the process ended
  /// there.
  bool CutShort(const Member& member, Cut cut, mode_t umask = 022) {
    const ChildRun run = InChild([&] {
      if (!Become(*member.user, umask)) return std::string("could not become the user");
      std::size_t calls = 0;
      bool failed = false;
      std::optional<UserSpaceFat> fat;
      Seam([&](std::string_view, const std::string&) {
        if (failed) ::raise(SIGKILL);
        if (calls++ != cut.at) return 0;
        if (!cut.halfWay) ::raise(SIGKILL);
        failed = true;
        return EIO;
      }, fat);
      FakeContext fake;
      SaveAsRead(TextOf(member, "cut short"), bill_);
      // A save refused after its write failed half way, cut short as it
      // ends.
      if (failed) ::raise(SIGKILL);
      return std::string("not cut short");
    });
    return run.finished && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
  }

  /// Saves text as member: the boxes shown, and "saved" where it was.
  std::string Save(const Member& member, const std::string& text) const {
    return AsUser(*member.user, [&] {
      std::optional<UserSpaceFat> fat;
      Seam(nullptr, fat);
      FakeContext fake;
      const bool saved = SaveAsRead(text, bill_);
      return Boxes(fake) + (saved ? "saved" : "");
    });
  }

  /// What the program's open of the bill shows, opened by member: "opens"
  /// where it shows the bill without a word; else what it says, after
  /// "asks: " where it shows the bill only once the user says so, or
  /// "refuses: " where it does not show it.
  std::string OpenedBy(const Member& member) const {
    return AsUser(*member.user, [&] {
      std::optional<UserSpaceFat> fat;
      Seam(nullptr, fat);
      FakeContext fake;
      clsPROBill bill;
      const BillLoadResult opened = bill.LoadXML(bill_);
      if (opened && !opened.SaveCutShort) return std::string("opens");
      return std::string(opened ? "asks: " : "refuses: ") + opened.Reason;
    });
  }

  /// Checks the program's open of the bill as it stands after a save cut
  /// short, by each member: it shows the bill whole (exactly the earlier
  /// text or the new one), or says that a save was cut short and names the
  /// copy; and where nothing stands beside the bill that holds other than
  /// the bill, it says nothing. A bill torn so never reads as a bill.
  void CheckOpen(const std::string& newText) {
    const std::string now = Contents(bill_), copy = Contents(copy_);
    const bool whole = now == kOld || now == newText;
    const bool nothingElse = copy == "<none>" || copy.empty() || copy == now || SameFile(bill_, copy_);
    for (const Member* opener : Members()) {
      const std::string opened = OpenedBy(*opener);
      SCOPED_TRACE(std::string(opener->name) + " opens the bill, which holds " + What(now) + ", its copy " +
                   What(copy) + ":\n" + opened);
      if (opened == "opens") {
        EXPECT_TRUE(whole) << "a torn bill is shown without a word";
      } else {
        EXPECT_TRUE(opened.find("A save of this bill was cut short") != std::string::npos &&
                    opened.find(":\r\n\r\n" + copy_ + "\r\n\r\n") != std::string::npos)
            << "the copy is not named";
        // A copy that holds the earlier content whole is said to.
        if (copy == kOld) {
          EXPECT_TRUE(opened.find("kept whole in its safety copy") != std::string::npos ||
                      opened.find("holds the bill's earlier content") != std::string::npos)
              << "a whole copy is not said to be whole";
        }
        EXPECT_FALSE(whole && nothingElse) << "a bill with nothing else beside it is spoken of";
      }
      if (!whole) {
        EXPECT_TRUE(opened.starts_with("refuses: ")) << "a torn bill reads as a bill";
      }
    }
  }

  /// The box of a colleague's save that the folder refuses, where it was
  /// refused; empty where it may go through. secondName: the cut-short
  /// save left a second name of the bill at its copy's name.
  std::string RefusalOf(const Member& saver, bool secondName) const {
    if (&saver != &kColleague) return {};
    if (kind_ == FolderKind::kOwnersOwn)
      return Refused(folder_, EACCES,
                     "a save makes its new file and the safety copy beside the file, in its folder, and this folder "
                     "does not let you make files there. Please ask the folder's owner to let you, or save the "
                     "file in another folder.");
    if (Sticky() && secondName)
      return Refused(bill_, EPERM,
                     "Smith.re1a is the safety copy of Smith.re1, and a second name of Smith.re1 itself has that "
                     "name (as a save of Smith.re1 that was cut short leaves, or anyone who may write it may make), "
                     "which this folder lets only its owner, user 40002, or an administrator remove. Smith.re1 "
                     "itself is whole and untouched. Please ask user 40002 or an administrator to save Smith.re1 or "
                     "to remove Smith.re1a, then save again.");
    return {};
  }

  /// Whether only a file's owner may remove it from the folder.
  bool Sticky() const { return kind_ == FolderKind::kTeamsSticky || kind_ == FolderKind::kTeamsStickyDefaults; }

  /// Whether the member may plant at the copy's name: in a team's folder,
  /// where nothing stands there.
  bool MayPlant() const {
    struct stat st {};
    return kind_ != FolderKind::kOwnersOwn && kind_ != FolderKind::kUserSpaceFat &&
           ::lstat(copy_.c_str(), &st) != 0;
  }

  /// Plants what at the copy's name, as the member; a file is held open
  /// (planted_, by this process: what is written into it is seen there
  /// even after its name has gone).
  void PlantAtTheCopysName(Plant what) {
    planted_ = -1;
    plantedKind_ = what;
    if (what == Plant::kNothing) return;
    const std::string done = AsUser(kMember, [&] {
      if (what == Plant::kFileHeldOpen || what == Plant::kFileLikeACopy) {
        // Anyone may write it; or, like a copy, only those who may write
        // the bill (but its owner is the member, who may not read it).
        const std::string likeACopy = AccessList({{kUserObject, 6, kNobody},
                                                  {kNamedUser, 6, kA},
                                                  {kNamedUser, 6, kB},
                                                  {kGroupObject, 0, kNobody},
                                                  {kMask, 6, kNobody},
                                                  {kOther, 0, kNobody}});
        const int fd = ::open(copy_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const bool given = what == Plant::kFileLikeACopy
                               ? ::fsetxattr(fd, "system.posix_acl_access", likeACopy.data(), likeACopy.size(), 0) == 0
                               : ::fchmod(fd, 0666) == 0;
        const bool written = fd >= 0 && given &&
                             ::write(fd, kPlanted.data(), kPlanted.size()) == static_cast<ssize_t>(kPlanted.size());
        if (fd >= 0) ::close(fd);
        return std::string(written ? "planted" : "not planted");
      }
      const std::string to = dir_ / (what == Plant::kLinkToTheirOwn ? "member/file" : "third/file");
      return std::string(::symlink(to.c_str(), copy_.c_str()) == 0 ? "planted" : "not planted");
    });
    ASSERT_EQ(done, "planted");
    if (what == Plant::kFileHeldOpen || what == Plant::kFileLikeACopy) {
      planted_ = ::open(copy_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      ASSERT_GE(planted_, 0);
      struct stat st {};
      ASSERT_EQ(::fstat(planted_, &st), 0);
      plantedAt_ = st.st_mtim;
    }
  }

  /// Checks that nothing the member or the third user has was written:
  /// the files a link leads to, and the planted file (held open); then
  /// takes away what the member planted, where it is still there.
  void CheckAndClearPlant() {
    for (const auto& [name, text] : {std::pair("member/file", kLoot), std::pair("third/file", kNotes)}) {
      const std::string file = dir_ / name;
      struct stat st {};
      EXPECT_EQ(Contents(file), text) << name << " was written";
      EXPECT_TRUE(::stat(file.c_str(), &st) == 0 && st.st_mtim.tv_sec == 1000000000 && st.st_mtim.tv_nsec == 0)
          << name << " was written, at one moment or another";
    }
    if (planted_ >= 0) {
      struct stat st {};
      std::string bytes(4096, '\0');
      const ssize_t n = ::pread(planted_, bytes.data(), bytes.size(), 0);
      bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
      EXPECT_EQ(bytes, kPlanted) << "the planted file was written";
      EXPECT_TRUE(::fstat(planted_, &st) == 0 && st.st_mtim.tv_sec == plantedAt_.tv_sec &&
                  st.st_mtim.tv_nsec == plantedAt_.tv_nsec)
          << "the planted file was written, at one moment or another";
      EXPECT_FALSE(SameFile(bill_, copy_) && Contents(bill_) == kPlanted) << "the planted file became the bill";
      ::close(planted_);
      planted_ = -1;
    }
    struct stat st {};
    if (::lstat(copy_.c_str(), &st) == 0 && st.st_uid == kD) ::unlink(copy_.c_str());
  }

  /// The box of a save refused because of what the member planted, where
  /// it is refused: in a folder where only a file's owner may remove it,
  /// by anyone but the administrator.
  std::string PlantRefusalOf(const Member& saver, Plant what) const {
    if (what == Plant::kNothing || &saver != &kColleague || !Sticky()) return {};
    return Refused(bill_, EPERM,
                   std::string("Smith.re1a is the safety copy of Smith.re1, which holds its earlier content while it "
                               "is saved, and ") +
                       PlantSaid(what) +
                       " has that name, which this folder lets only user 40004 or an "
                       "administrator remove. Smith.re1 itself is untouched. Please ask user 40004 or an "
                       "administrator to remove Smith.re1a, then save again.");
  }

  /// What the member planted, as the boxes say it.
  static std::string PlantSaid(Plant what) {
    return what == Plant::kFileHeldOpen || what == Plant::kFileLikeACopy
               ? "a file of user 40004's that is no safety copy of Smith.re1 that a save made"
               : "a link of user 40004's";
  }

  /// The box of the owner's save, which replaces the bill and needs nothing
  /// from the copy's name, where what the member planted there stays (a
  /// folder where only its owner may remove it): the bill saved, and what
  /// stays named. Empty where nothing stays.
  std::string PlantLeftBy(const Member& saver, Plant what) const {
    if (what == Plant::kNothing || &saver != &kOwner || !Sticky()) return {};
    return "File Saved|The file was saved, but what stands beside it at the following path could not be "
           "removed:\r\n\r\n" +
           copy_ + "\r\n\r\nSmith.re1 is saved; Smith.re1a, its safety copy's name, could not be cleared after it: " +
           PlantSaid(what) +
           " has that name, which this folder lets only user 40004 or an administrator "
           "remove. Please ask user 40004 or an administrator to remove Smith.re1a.\n";
  }

  /// The files of the folder that open for the member or the outsider
  /// where the bill does not (for reading, or for writing), a line each;
  /// empty where there are none. Tried as they are, by opening each.
  std::string WiderThanTheBill() const {
    if (kind_ == FolderKind::kUserSpaceFat) return {};
    std::string wider;
    for (const User* user : {&kMember, &kOutsider}) {
      wider += AsUser(*user, [&] {
        const auto opens = [](const std::string& path) {
          std::string how;
          for (const int flags : {O_RDONLY, O_WRONLY}) {
            const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd >= 0) how += flags == O_RDONLY ? "r" : "w";
            if (fd >= 0) ::close(fd);
          }
          return how;
        };
        const std::string bill = opens(bill_);
        std::string found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_, error)) {
          // What the member planted is theirs to open.
          struct stat st {};
          if (::lstat(entry.path().c_str(), &st) != 0 || st.st_uid == kD || !S_ISREG(st.st_mode)) continue;
          const std::string how = opens(entry.path().string());
          for (const char c : how)
            if (bill.find(c) == std::string::npos)
              found += "user " + std::to_string(::getuid()) + " opens " + entry.path().filename().string() +
                       " for " + (c == 'r' ? "reading" : "writing") + "\n";
        }
        return found;
      });
    }
    return wider;
  }

  /// What the folder holds, as a save that follows sees it: each file by
  /// its name (a temporary file's without its process, machine and
  /// number), access, content and whether it is the bill itself.
  std::string FolderState() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (const auto at = name.find('@'); at != std::string::npos) {
        const auto process = name.rfind('.', at);
        name = name.substr(0, process) + ".<writer>.tmp";
      }
      const std::string path = entry.path().string();
      files.push_back(name + " " + Access(path) + " " + std::to_string(std::hash<std::string>{}(Contents(path))) +
                      (path != bill_ && SameFile(path, bill_) ? " the bill" : ""));
    }
    std::sort(files.begin(), files.end());
    std::string state;
    for (const auto& f : files) state += f + "\n";
    return state;
  }

  FolderKind kind_{};
  Sharing sharing_{};
  int planted_ = -1;
  Plant plantedKind_ = Plant::kNothing;
  struct timespec plantedAt_ {};
  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string folder_, bill_, copy_;
};

TEST_P(SavePromise, HoldsAtEveryStepOfASaveCutShort) {
  const auto members = Members();
  const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
  // The member plants before each save that follows a save cut short, in
  // turn: nothing, a link to a file of theirs, a link to a third user's, a
  // file of their own held open that anyone may write, or one that gives
  // those who may write the bill what the bill gives them, and nobody else.
  int plants = 0;
  for (const Member* cutShort : members) {
    const std::vector<std::string> steps = StepsOf(*cutShort, false), withFlushes = StepsOf(*cutShort, true);
    ASSERT_FALSE(steps.empty());
    std::string all;
    for (const std::string& step : withFlushes) all += step + "\n";
    EXPECT_EQ(UnflushedIn(withFlushes), "") << cutShort->name << "'s save:\n" << all;
    // A save that writes the bill where it stands (which flushes the bill
    // itself, not a new file) is cut short in the middle of that write
    // too: a short write, then the end.
    const bool inPlace = std::find(withFlushes.begin(), withFlushes.end(), "fsync Smith.re1") != withFlushes.end();
    const std::string itsText = TextOf(*cutShort, "cut short");
    int mixed = 0;
    // What the folder holds after the save is cut short, where each member
    // has saved after it already: many steps leave the same.
    std::set<std::string> followed;
    // The first row that fails for a member's save cut short is shown, and
    // the next member's are tried.
    bool failed = false;
    for (std::size_t at = 0; at < steps.size() && !failed; ++at) {
      for (const bool halfWay : {false, true}) {
        for (const mode_t umask : kUmasks) {
          if (failed || (halfWay && !steps[at].starts_with("write "))) continue;
          char mask[8];
          std::snprintf(mask, sizeof mask, "%03o", static_cast<unsigned>(umask));
          const std::string where = std::string(cutShort->name) + "'s save cut short at step " +
                                    std::to_string(at + 1) + " of " + std::to_string(steps.size()) + " (" +
                                    steps[at] + (halfWay ? ", half way through" : "") + "), umask " + mask;
          SCOPED_TRACE(where);
          const int before = failures();
          MakeBill();
          const std::string access = Access(bill_);
          ASSERT_TRUE(CutShort(*cutShort, {at, halfWay}, umask)) << "the save was not cut short";

          // 1. The bill whole, or the earlier content whole in a copy of
          // its own; and nothing in the folder opens for those who may not
          // read the bill.
          const std::string now = Contents(bill_);
          const bool secondName = SameFile(bill_, copy_);
          if (now != kOld && now != itsText) {
            EXPECT_FALSE(secondName) << "the safety copy is the bill itself";
            EXPECT_EQ(What(Contents(copy_)), What(kOld)) << "the bill holds " << What(now) << ", and its copy";
          }
          EXPECT_EQ(Access(bill_), access);
          EXPECT_EQ(WiderThanTheBill(), "");
          // (The new text's first part, but for its first byte, and the
          // earlier text's rest.)
          mixed += now.size() == kOld.size() && now.compare(1, 100, itsText, 1, 100) == 0 &&
                   now.compare(now.size() - 100, 100, kOld, kOld.size() - 100, 100) == 0;
          failed = failures() != before;
          if (failed || !followed.insert(FolderState()).second) continue;
          // The program's open shows the bill whole, or says that a save
          // was cut short and names the copy.
          CheckOpen(itsText);

          for (const Member* next : members) {
            Plant plant = MayPlant() ? static_cast<Plant>(plants++ % 5) : Plant::kNothing;
            // Where the member may read the bill (as one of the team), a
            // file like a copy of theirs may serve as one.
            if (plant == Plant::kFileLikeACopy && sharing_ == Sharing::kGroup) plant = Plant::kNothing;
            SCOPED_TRACE("then " + std::string(next->name) + " saves, the member having planted " +
                         std::to_string(static_cast<int>(plant)));
            if (next != members.front()) {
              MakeBill();
              ASSERT_TRUE(CutShort(*cutShort, {at, halfWay}, umask)) << "the save was not cut short";
            }
            // 2. and 3. The next save is made and holds its content, or is
            // refused, saying why, and leaves the bill as it was; nothing
            // the member planted receives anything of it.
            PlantAtTheCopysName(MayPlant() ? plant : Plant::kNothing);
            // What the member planted is never named as the bill's copy.
            if (plantedKind_ != Plant::kNothing) {
              EXPECT_EQ(OpenedBy(kOwner), "opens");
            }
            const std::string text = TextOf(*next, "next");
            std::string refusal = RefusalOf(*next, secondName);
            if (refusal.empty()) refusal = PlantRefusalOf(*next, plantedKind_);
            EXPECT_EQ(Save(*next, text), refusal.empty() ? PlantLeftBy(*next, plantedKind_) + "saved" : refusal);
            EXPECT_EQ(What(Contents(bill_)), What(refusal.empty() ? text : now));
            EXPECT_EQ(Access(bill_), access);
            CheckAndClearPlant();
            EXPECT_EQ(WiderThanTheBill(), "");

            // The owner can save, and then the member whose save was cut
            // short, which clears what it left.
            const std::string owners = TextOf(kOwner, "after");
            EXPECT_EQ(Save(kOwner, owners), "saved");
            EXPECT_EQ(What(Contents(bill_)), What(owners));
            if (RefusalOf(*cutShort, false).empty()) {
              const std::string again = TextOf(*cutShort, "again");
              EXPECT_EQ(Save(*cutShort, again), "saved");
              EXPECT_EQ(What(Contents(bill_)), What(again));
            }
            EXPECT_EQ(Access(bill_), access);
            EXPECT_EQ(TempFolder::Names(folder_), "Smith.re1");
            // With nothing beside it, the bill opens without a word.
            EXPECT_EQ(OpenedBy(kOwner), "opens");
            failed = failures() != before;
            if (failed) break;
          }
        }
      }
    }
    if (inPlace && !failed) {
      EXPECT_GT(mixed, 0) << cutShort->name << "'s save, written where the bill stands, is never cut short in the "
                                               "middle of that write";
    }
  }
}

std::string NameOf(const ::testing::TestParamInfo<SavePromise::ParamType>& info) {
  const FolderKind kind = std::get<0>(info.param);
  const char* folder = kind == FolderKind::kOwnersOwn             ? "InTheOwnersFolder"
                       : kind == FolderKind::kTeams               ? "InATeamsFolder"
                       : kind == FolderKind::kTeamsSticky         ? "InATeamsStickyFolder"
                       : kind == FolderKind::kTeamsStickyDefaults ? "InATeamsStickyFolderWithDefaults"
                                                                  : "OnUserSpaceFat";
  if (kind == FolderKind::kUserSpaceFat) return folder;
  const Sharing sharing = std::get<1>(info.param);
  return std::string(folder) + (sharing == Sharing::kGroup        ? "SharedByGroup"
                                : sharing == Sharing::kAccessList ? "SharedByAccessList"
                                                                  : "InTheOwnersGroupSharedByAccessList");
}

INSTANTIATE_TEST_SUITE_P(Folders, SavePromise,
                         ::testing::Values(std::tuple(FolderKind::kOwnersOwn, Sharing::kGroup),
                                           std::tuple(FolderKind::kOwnersOwn, Sharing::kAccessList),
                                           std::tuple(FolderKind::kTeams, Sharing::kGroup),
                                           std::tuple(FolderKind::kTeams, Sharing::kAccessList),
                                           std::tuple(FolderKind::kTeams, Sharing::kOwnersGroup),
                                           std::tuple(FolderKind::kTeamsSticky, Sharing::kGroup),
                                           std::tuple(FolderKind::kTeamsSticky, Sharing::kAccessList),
                                           std::tuple(FolderKind::kTeamsSticky, Sharing::kOwnersGroup),
                                           std::tuple(FolderKind::kTeamsStickyDefaults, Sharing::kGroup),
                                           std::tuple(FolderKind::kTeamsStickyDefaults, Sharing::kOwnersGroup),
                                           std::tuple(FolderKind::kUserSpaceFat, Sharing::kGroup)),
                         NameOf);

// What the member plants at the copy's name while a save runs, once the
// save has looked at what stands there (a team's folder with the sticky
// bit), is never written: a file of their own, held open, where a colleague
// writes the bill where it stands; a link to
// a colleague's notes, which they share with the owner alone (so that the
// owner may write them, and they give nobody more than the bill), where the
// owner writes the bill where it stands (it has a second name). The save is
// refused, naming what was planted, and the bill is as it was.
TEST(SavePromiseWhileASaveRuns, NothingPlantedAtTheCopysNameIsWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = StickyTeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = folder + "/Smith.re1", copy = bill + "a", notes = dir / "notes";
  TempFolder::Put(notes, "the colleague's notes");
  ASSERT_EQ(::chown(notes.c_str(), kA, kA), 0);
  ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
  const std::string withTheOwner = AccessList(
      {{kUserObject, 6, kNobody}, {kNamedUser, 6, kB}, {kGroupObject, 0, kNobody}, {kMask, 6, kNobody}, {kOther, 0, kNobody}});
  if (::setxattr(notes.c_str(), "system.posix_acl_access", withTheOwner.data(), withTheOwner.size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  struct Case {
    const char* what;
    const Member* saver;
    bool link;  // else a file of the member's, held open
  } const cases[] = {
      {"a colleague's save, a file planted", &kColleague, false},
      {"the owner's save, a link planted", &kOwner, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    TempFolder::Put(bill, kOld);
    ASSERT_EQ(::chown(bill.c_str(), kB, kTeam), 0);
    ASSERT_EQ(::chmod(bill.c_str(), 0660), 0);
    ASSERT_EQ(::link(bill.c_str(), (folder + "/Second.re1").c_str()), 0);
    const ChildRun run = InChild([&] {
      // The member waits for the save to stand at its copy, plants, and
      // says at the end what their file holds.
      int go[2], planted[2], held[2];
      if (::pipe(go) != 0 || ::pipe(planted) != 0 || ::pipe(held) != 0) return std::string("no pipes");
      const pid_t member = ::fork();
      if (member == 0) {
        char x;
        if (!Become(kMember) || ::read(go[0], &x, 1) != 1) _exit(1);
        int fd = -1;
        if (c.link) (void)!::symlink(notes.c_str(), copy.c_str());
        else fd = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) (void)::fchmod(fd, 0666);  // anyone may write it
        if (fd >= 0) (void)!::write(fd, "planted", 7);
        if (::write(planted[1], "x", 1) != 1 || ::read(go[0], &x, 1) != 1) _exit(1);
        char bytes[64] = {};
        const ssize_t n = fd >= 0 ? ::pread(fd, bytes, sizeof bytes - 1, 0) : 0;
        const std::string says = fd >= 0 ? "the member's file holds \"" + std::string(bytes, n < 0 ? 0 : n) + "\"" : "";
        (void)!::write(held[1], says.data(), says.size());
        _exit(0);
      }
      ::close(held[1]);
      if (!Become(*c.saver->user)) return std::string("could not become the user");
      bool waited = false;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        char x;
        if (!waited && step == "copy" && path == copy)
          waited = ::write(go[1], "x", 1) == 1 && ::read(planted[0], &x, 1) == 1;
        return 0;
      });
      FakeContext fake;
      const bool saved = SaveAsRead(TextOf(*c.saver, "next"), bill);
      SetFileFaultHook(nullptr);
      std::string says(256, '\0');
      if (::write(go[1], "x", 1) != 1) return std::string("the member did not answer");
      const ssize_t n = ::read(held[0], says.data(), says.size());
      says.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
      ::waitpid(member, nullptr, 0);
      return std::string(saved ? "saved\n" : "not saved\n") + says + "\n" + Boxes(fake);
    });
    ASSERT_TRUE(run.finished);
    const std::string what = c.link ? "a link of user 40004's has that name" : "a file of user 40004's that is no safety copy of Smith.re1 that a save made has that name, which this folder lets only user 40004 or an administrator remove";
    EXPECT_NE(run.answer.find(what), std::string::npos) << run.answer;
    EXPECT_TRUE(run.answer.starts_with("not saved\n")) << run.answer;
    if (!c.link) {
      EXPECT_NE(run.answer.find("the member's file holds \"planted\""), std::string::npos) << run.answer;
    }
    EXPECT_EQ(Contents(notes), "the colleague's notes");
    EXPECT_EQ(Contents(bill), kOld);
  }
}


// Saves written where the bill stands, cut short again and again: a
// colleague's window, which read the bill before the first cut, saves it
// again after, and that save is cut short too; and a save whose write
// fails, cut short as it writes the earlier content back. After each cut
// the bill holds a whole content that a save wrote, or it is torn (never
// reading as a bill) and its copy holds the latest whole content the bill
// had; the open shows the bill whole, asks, or refuses naming that copy;
// and following the box's advice (opening the copy) gives that content.
class SavesCutShortInARow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    folder_ = StickyTeamFolder(dir_);
    ASSERT_FALSE(folder_.empty());
    bill_ = folder_ + "/Smith.re1";
    copy_ = bill_ + "a";
  }

  /// The folder emptied, and the team's bill made anew, holding kOld, as
  /// the colleague's window read it.
  void MakeBill() {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    TempFolder::Put(bill_, kOld);
    ASSERT_EQ(::chown(bill_.c_str(), kB, kTeam), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), 0660), 0);
    read_ = AsRead(bill_);
    ASSERT_TRUE(read_.has_value());
  }

  /// The colleague's save of text, as the window that read the bill makes
  /// it, cut short at the at-th step of the test seam (where halfWay, that
  /// step, a write, fails half way and the save ends at its next step);
  /// where failing names a step, the nth step of that name for the bill
  /// fails besides (a failed write, which the earlier content's writing
  /// back follows), and at counts the steps after it. "cut" where the
  /// process ended there, else "done" or "refused".
  std::string CutShort(const std::string& text, std::size_t at, bool halfWay, const std::string& failing = {},
                       int nth = 1) {
    const ChildRun run = InChild([&] {
      if (!Become(kUserA)) return std::string("could not become the user");
      std::size_t calls = 0;
      int seen = 0;
      bool failed = false, ending = false;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        if (ending) ::raise(SIGKILL);
        if (!failing.empty() && !failed) {
          if (step == failing && path == bill_ && ++seen == nth) {
            failed = true;
            return EIO;
          }
          return 0;
        }
        if (calls++ != at) return 0;
        if (!halfWay) ::raise(SIGKILL);
        ending = true;
        return EIO;
      });
      FakeContext fake;
      std::optional<FileIdentity> read = read_;
      const bool saved = WriteTextDocument(text, bill_, false, {}, &read);
      if (ending) ::raise(SIGKILL);
      return std::string(saved ? "done" : "refused");
    });
    if (run.finished && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) return "cut";
    return run.answer;
  }

  /// The steps of the test seam that the colleague's whole save of text
  /// passes through from the bill as it stands, a line each (the step and
  /// the name it works for); the bill as it was afterwards.
  std::vector<std::string> StepsOfASave(const std::string& text) {
    const std::string bill = Contents(bill_), copy = Contents(copy_);
    const std::string steps = AsUser(kUserA, [&] {
      std::string said;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        said += std::string(step) + " " + fs::path(path).filename().string() + "\n";
        return 0;
      });
      FakeContext fake;
      std::optional<FileIdentity> read = read_;
      (void)WriteTextDocument(text, bill_, false, {}, &read);
      return said;
    });
    std::vector<std::string> lines;
    std::istringstream in(steps);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  /// Checks the bill and its copy after a cut: the bill holds one of the
  /// whole texts, or its copy holds latest, the latest whole content the
  /// bill had; the latest whole content now, which the next cut keeps.
  std::string Check(const std::string& latest, const std::vector<std::string>& whole) {
    const std::string now = Contents(bill_), copy = Contents(copy_);
    if (std::find(whole.begin(), whole.end(), now) != whole.end()) return now;
    EXPECT_TRUE(!now.empty() && now.front() == '\0') << "the bill reads as a mix: " << What(now);
    EXPECT_EQ(What(copy), What(latest)) << "the bill holds " << What(now) << ", and its copy";
    return latest;
  }

  /// What the owner's open says (as SavePromise's OpenedBy), and that
  /// following its advice (opening the copy) gives the latest content
  /// where the bill is torn.
  void CheckOpen(const std::string& latest) {
    const std::string now = Contents(bill_);
    const std::string opened = AsUser(*kOwner.user, [&] {
      FakeContext fake;
      clsPROBill bill;
      const BillLoadResult result = bill.LoadXML(bill_);
      if (result && !result.SaveCutShort) return std::string("opens");
      return std::string(result ? "asks: " : "refuses: ") + result.Reason;
    });
    if (now == latest) {
      if (opened != "opens") {
        EXPECT_TRUE(opened.starts_with("asks: ")) << opened;
      }
      return;
    }
    ASSERT_TRUE(opened.starts_with("refuses: ")) << opened;
    EXPECT_TRUE(opened.find("A save of this bill was cut short") != std::string::npos &&
                opened.find("kept whole in its safety copy") != std::string::npos &&
                opened.find(":\r\n\r\n" + copy_ + "\r\n\r\n") != std::string::npos)
        << opened;
    // The box's advice: the copy, copied under a name of a bill, opens as
    // the latest whole content.
    const std::string followed = dir_ / "Followed.re1";
    TempFolder::Put(followed, Contents(copy_));
    FakeContext fake;
    clsPROBill copied;
    EXPECT_TRUE(copied.LoadXML(followed)) << "the copy does not open";
    EXPECT_EQ(What(Contents(followed)), What(latest));
    fs::remove(followed);
  }

  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string folder_, bill_, copy_;
  std::optional<FileIdentity> read_;
};

// Two saves in a row, each cut short at each of its steps (and half way
// through each of its writes): the first by the colleague, the second by
// the same window again.
TEST_F(SavesCutShortInARow, TwoCutsKeepTheLatestWholeContent) {
  const std::string first = TextOf(kColleague, "cut short"), second = TextOf(kColleague, "next");
  std::set<std::string> opened;
  MakeBill();
  const std::vector<std::string> steps1 = StepsOfASave(first);
  ASSERT_FALSE(steps1.empty());
  // Each step of the first save, and half way through each of its writes;
  // then each of the second's, from what the first left.
  for (std::size_t i = 0; i < steps1.size(); ++i) {
    for (const bool halfWay1 : {false, true}) {
      if (halfWay1 && !steps1[i].starts_with("write ")) continue;
      MakeBill();
      ASSERT_EQ(CutShort(first, i, halfWay1), "cut");
      const std::vector<std::string> steps2 = StepsOfASave(second);
      for (std::size_t j = 0; j < steps2.size(); ++j) {
        for (const bool halfWay2 : {false, true}) {
          if (halfWay2 && !steps2[j].starts_with("write ")) continue;
          SCOPED_TRACE("the first save cut short at step " + std::to_string(i + 1) + " (" + steps1[i] +
                       (halfWay1 ? ", half way" : "") + "), the second at step " + std::to_string(j + 1) + " (" +
                       steps2[j] + (halfWay2 ? ", half way" : "") + ")");
          MakeBill();
          ASSERT_EQ(CutShort(first, i, halfWay1), "cut");
          const std::string latest = Check(kOld, {kOld, first});
          const std::string cut2 = CutShort(second, j, halfWay2);
          if (cut2 != "cut") {
            // Not cut short: made whole, or refused, leaving things as they were.
            if (cut2 == "done") {
              EXPECT_EQ(What(Contents(bill_)), What(second));
            } else {
              (void)Check(latest, {latest});
            }
            continue;
          }
          const std::string after = Check(latest, {kOld, first, second});
          if (opened.insert(What(Contents(bill_)) + "|" + What(Contents(copy_))).second) CheckOpen(after);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// A save whose write of the bill fails once the new content is partly or
// wholly written over it (its rest written, or cut, or its first byte
// written), cut short at each step of writing the earlier content back
// (and half way through each of its writes): the bill never reads as a
// mix; and one more save cut short after it at each of its steps keeps
// the earlier content whole in the copy.
TEST_F(SavesCutShortInARow, ARestoreCutShortTearsNothing) {
  const std::string text = TextOf(kColleague, "cut short"), next = TextOf(kColleague, "next");
  const struct {
    const char* step;
    int nth;
  } failures[] = {{"write", 2}, {"sync", 2}, {"write", 3}};
  for (const auto& failure : failures) {
    for (std::size_t r = 0;; ++r) {
      bool done = false;
      for (const bool halfWay : {false, true}) {
        SCOPED_TRACE(std::string("the save's ") + failure.step + " " + std::to_string(failure.nth) +
                     " of the bill fails, and what follows is cut short at step " + std::to_string(r + 1) +
                     (halfWay ? " half way" : ""));
        MakeBill();
        const std::string cut = CutShort(text, r, halfWay, failure.step, failure.nth);
        if (cut != "cut") {
          done = !halfWay;
          if (!halfWay) {
            EXPECT_EQ(cut, "refused");
            EXPECT_EQ(What(Contents(bill_)), What(kOld)) << "the earlier content written back";
          }
          break;
        }
        const std::string latest = Check(kOld, {kOld});
        CheckOpen(latest);
        // One more save cut short, at each of its steps.
        for (std::size_t j = 0; j < 40; ++j) {
          if (CutShort(next, j, false) != "cut") break;
          const std::string after = Check(latest, {kOld, next});
          if (after != latest) break;
          if (HasFailure()) return;
          MakeBill();
          if (CutShort(text, r, halfWay, failure.step, failure.nth) != "cut") break;
        }
        if (HasFailure()) return;
      }
      if (done) break;
    }
  }
}

// A colleague the system's user database does not know (an account of
// another machine that shares the folder): their save written where the
// bill stands, cut short at each step, keeps nothing of the owner's next
// save, which replaces the bill and needs nothing from the copy's name.
// The owner's open of the bill torn by that save names the file beside it,
// which reads as the whole earlier bill, and who left it, whether or not
// the folder lets the owner remove that file; what the owner's
// save says of it is that its maker is unknown to the machine, so that it
// cannot tell whether it is the bill's copy, never that it is none.
TEST(SavePromiseAfterAnUnknownColleague, TheOwnersNextSaveIsMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  // A member of the team whom the tests' groups hook does not know.
  const User unknown{40005, {40005, kTeam}};
  ASSERT_FALSE(GroupsOfTestUser(unknown.uid).has_value());
  const std::string theirs = TextOf(kColleague, "cut short"), owners = TextOf(kOwner, "next");
  // In a folder where only a file's owner may remove it, and in one where
  // any member may, which does not make the file any better known.
  for (const bool sticky : {true, false}) {
    SCOPED_TRACE(sticky ? "a team's sticky folder" : "a team's folder");
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string folder = sticky ? StickyTeamFolder(dir) : TeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string bill = folder + "/Smith.re1", copy = bill + "a";
    for (std::size_t at = 0;; ++at) {
      SCOPED_TRACE("the unknown colleague's save cut short at step " + std::to_string(at + 1));
      for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
      TempFolder::Put(bill, kOld);
      ASSERT_EQ(::chown(bill.c_str(), kB, kTeam), 0);
      ASSERT_EQ(::chmod(bill.c_str(), 0664), 0);
      const ChildRun run = InChild([&] {
        if (!Become(unknown)) return std::string("could not become the user");
        std::size_t calls = 0;
        SetFileFaultHook([&](std::string_view, const std::string&) {
          if (calls++ == at) ::raise(SIGKILL);
          return 0;
        });
        FakeContext fake;
        return std::string(SaveAsRead(theirs, bill) ? "done" : "refused");
      });
      const bool cut = run.finished && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
      if (!cut) {
        EXPECT_EQ(run.answer, "done");
        break;
      }
      const std::string torn = Contents(bill), left = Contents(copy);
      if (!torn.empty() && torn.front() == '\0' && left == kOld) {
        const std::string opened = AsUser(kUserB, [&] {
          FakeContext fake;
          clsPROBill tornBill;
          const BillLoadResult result = tornBill.LoadXML(bill);
          return std::string(result ? "opens" : "refuses: ") + result.Reason;
        });
        EXPECT_TRUE(opened.starts_with("refuses: A save of this bill was cut short part way")) << opened;
        EXPECT_NE(opened.find("left by a save of user 40005, whom this machine does not know"), std::string::npos)
            << opened;
        EXPECT_NE(opened.find(":\r\n\r\n" + copy + "\r\n\r\n"), std::string::npos) << opened;
      }
      const std::string answer = AsUser(kUserB, [&] {
        FakeContext fake;
        const bool saved = SaveAsRead(owners, bill);
        return Boxes(fake) + (saved ? "saved" : "");
      });
      EXPECT_TRUE(answer.ends_with("saved")) << answer;
      EXPECT_TRUE(answer == "saved" || answer.starts_with("File Saved|")) << answer;
      EXPECT_EQ(answer.find("no safety copy"), std::string::npos) << answer;
      if (answer != "saved") {
        EXPECT_NE(answer.find("was left by a save of user 40005, whom this machine does not know, so it cannot tell "
                              "whether it is the safety copy of Smith.re1"),
                  std::string::npos)
            << answer;
      }
      // A team mate's save, which may not clear it, says the same.
      if (Contents(copy) == kOld) {
        const std::string mates = AsUser(kUserA, [&] {
          FakeContext fake;
          const bool saved = SaveAsRead(TextOf(kColleague, "next"), bill);
          return Boxes(fake) + (saved ? "saved" : "");
        });
        EXPECT_EQ(mates.find("no safety copy"), std::string::npos) << mates;
        EXPECT_NE(mates.find("whom this machine does not know"), std::string::npos) << mates;
      }
      EXPECT_EQ(What(Contents(bill)), What(owners));
      if (HasFailure()) break;
    }
  }
}

}  // namespace
}  // namespace qv
