// A backup of a bill, written under the bill's name in a folder that may be
// shared, gives nobody more than the bill, the folder or what it replaces,
// and never follows nor writes into what another put at its name: a link
// there refuses the backup, naming it, and is left as it is; a file there
// is replaced, never written (or, where only its owner may remove it, the
// backup is refused, naming it).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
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

class SaveBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    fs::permissions(dir_.Path(), fs::perms(0755));
    // The owner's own folder of bills; the member's and the third user's
    // files, which anyone may write.
    bills_ = dir_ / "bills";
    fs::create_directory(bills_);
    ASSERT_EQ(::chown(bills_.c_str(), kB, kB), 0);
    bill_ = bills_ + "/Smith.re1";
    for (const auto& [name, owner] : {std::pair("member", kD), std::pair("third", kC)}) {
      fs::create_directory(dir_ / name);
      ASSERT_EQ(::chown((dir_ / name).c_str(), owner, owner), 0);
      const std::string file = dir_ / name + "/file";
      TempFolder::Put(file, name);
      ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
      ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    }
  }

  /// The backups' folder: a team's, with or without the sticky bit.
  std::string Backups(bool sticky) {
    const std::string folder = dir_ / (sticky ? "sticky" : "team");
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
    EXPECT_EQ(::chmod(folder.c_str(), sticky ? 03775 : 02775), 0);
    return folder;
  }

  /// Makes the bill, the owner's, with access.
  void MakeBill(gid_t group, mode_t mode, const std::string& list = {}) {
    TempFolder::Put(bill_, "the bill");
    ASSERT_EQ(::chown(bill_.c_str(), kB, group), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), mode), 0);
    if (!list.empty() && ::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
  }

  /// Writes the backup as user: the boxes shown, and "written" where it was.
  std::string Backup(const User& user, const std::string& path) {
    return AsUser(user, [&] {
      FakeContext fake;
      const bool written = WriteBackupDocument("the backup", path, AsRead(bill_));
      return Boxes(fake) + (written ? "written" : "");
    });
  }

  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string bills_, bill_;
};

/// The box of a backup at backup refused for a link of user 40004's there;
/// onlyThey where the folder lets only them (or an administrator) rename it.
std::string MembersLinkRefused(const std::string& backup, bool onlyThey) {
  return AsTheBoxSaysIt(
      kBackupNotMade + "\r\n\r\n" + backup +
      "\r\n\r\nThe error reported is:\r\n\r\n1 - Operation not permitted: a backup is written under the name "
      "Smith.re1, and a link of user 40004's has that name" +
      (onlyThey ? ", which this folder lets only user 40004 or an administrator rename or remove" : "") +
      ". A backup is never written through a link, nor in its place, so none was made. Please " +
      (onlyThey ? "ask user 40004 or an administrator to rename" : "rename") +
      " Smith.re1, or choose another backup folder.\n");
}

/// The ways of opening that all of ways share: "rw", "r" and "rw" share "r".
std::string SharedByAll(const std::vector<std::string>& ways) {
  std::string shared;
  for (const char c : std::string("rw"))
    if (std::all_of(ways.begin(), ways.end(), [c](const std::string& w) { return w.find(c) != std::string::npos; }))
      shared += c;
  return shared.empty() ? "-" : shared;
}

// A backup stands for the bill, in a folder that may be shared: each
// person opens it exactly as the bill, a plain new file of the user's made
// in the backup's folder, and the file it replaces there all let them,
// whoever's that file is. So a bill that everyone may read, in the user's
// own folder, backed up into a team's folder that gives others nothing,
// gives others nothing; a backup over the user's own private file stays
// private; and a colleague whose file it replaces keeps what both give.
TEST_F(SaveBackup, GivesEachPersonWhatTheBillTheFolderAndWhatItReplacesAllGive) {
  const std::string byList =
      AccessList({{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 0, kNobody}, {kMask, 6, kNobody},
                  {kOther, 0, kNobody}});
  const std::string othersNothing =
      AccessList({{kUserObject, 7, kNobody}, {kGroupObject, 7, kNobody}, {kOther, 0, kNobody}});
  if (::setxattr(dir_.Path().c_str(), "system.posix_acl_default", othersNothing.data(), othersNothing.size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  ASSERT_EQ(::removexattr(dir_.Path().c_str(), "system.posix_acl_default"), 0);
  const struct Bill {
    const char* what;
    gid_t group;
    mode_t mode;
    const std::string* list;
  } bills[] = {{"a bill everyone may read", kB, 0644, nullptr},
               {"a bill shared with the team", kTeam, 0660, nullptr},
               {"a bill shared by its access list", kB, 0600, &byList},
               {"a private bill", kB, 0600, nullptr}};
  const struct Over {
    const char* what;
    uid_t owner;
    mode_t mode;
  } overs[] = {{"nothing", 0, 0},
               {"the user's own private file", kB, 0600},
               {"a colleague's private file", kA, 0600},
               {"a colleague's file the team may write", kA, 0664}};
  const User* people[] = {&kUserA, &kUserC, &kUserD};
  for (const Bill& bill : bills) {
    for (const bool defaults : {false, true}) {
      for (const mode_t umask : {mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE(std::string(bill.what) + (defaults ? ", into a team's folder whose list gives others nothing"
                                                         : ", into a team's folder") +
                     (umask == 022 ? ", umask 022" : ", umask 077"));
        fs::remove_all(dir_ / "backups");
        TempFolder::Put(bill_, "the bill");
        ASSERT_EQ(::chown(bill_.c_str(), kB, bill.group), 0);
        ASSERT_EQ(::chmod(bill_.c_str(), bill.mode), 0);
        if (bill.list) {
          ASSERT_EQ(::setxattr(bill_.c_str(), "system.posix_acl_access", bill.list->data(), bill.list->size(), 0), 0);
        }
        // A folder of the team's for each file it may replace, and a plain
        // new file of the user's in each.
        std::vector<std::string> backups, plains;
        for (const Over& over : overs) {
          const std::string folder = dir_ / "backups/" + std::to_string(backups.size());
          fs::create_directories(folder);
          ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
          ASSERT_EQ(::chmod(folder.c_str(), defaults ? 0770 : 02775), 0);
          if (defaults) {
            ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", othersNothing.data(),
                                 othersNothing.size(), 0),
                      0);
          }
          backups.push_back(folder + "/Smith.re1");
          plains.push_back(folder + "/plain");
          if (over.owner != 0) {
            TempFolder::Put(backups.back(), "earlier");
            ASSERT_EQ(::chown(backups.back().c_str(), over.owner, kTeam), 0);
            ASSERT_EQ(::chmod(backups.back().c_str(), over.mode), 0);
          }
        }
        ::chmod((dir_ / "backups").c_str(), 0755);
        ASSERT_EQ(MakePlainFilesAs(kUserB, umask, plains), "made");
        std::vector<std::string> paths{bill_};
        paths.insert(paths.end(), plains.begin(), plains.end());
        paths.insert(paths.end(), backups.begin(), backups.end());
        std::vector<std::vector<std::string>> before;
        for (const User* person : people) before.push_back(HowEachOpensFor(*person, paths));
        const std::string written = AsUser(kUserB, [&] {
          ::umask(umask);
          FakeContext fake;
          std::string said;
          for (const std::string& backup : backups)
            said += Boxes(fake) +
                    (WriteBackupDocument("the backup", backup, AsRead(bill_)) ? "written\n" : "refused\n");
          return said;
        });
        ASSERT_EQ(written, "written\nwritten\nwritten\nwritten\n");
        for (std::size_t p = 0; p < std::size(people); ++p) {
          const std::vector<std::string> after = HowEachOpensFor(*people[p], backups);
          ASSERT_EQ(before[p].size(), paths.size());
          ASSERT_EQ(after.size(), backups.size());
          for (std::size_t i = 0; i < backups.size(); ++i) {
            SCOPED_TRACE(std::string("over ") + overs[i].what + ", user " + std::to_string(people[p]->uid));
            std::vector<std::string> guards{before[p][0], before[p][1 + i]};
            if (overs[i].owner != 0) guards.push_back(before[p][1 + plains.size() + i]);
            EXPECT_EQ(after[i], SharedByAll(guards));
            EXPECT_EQ(Contents(backups[i]), "the backup");
          }
        }
      }
    }
  }
}

TEST_F(SaveBackup, NothingPlantedAtItsNameReceivesTheBill) {
  MakeBill(kB, 0600);
  enum class Plant { kLinkToTheirOwn, kLinkToAThirdUsers, kLinkToTheAdministrators, kFileOfTheirOwn };
  const std::string administrators = dir_ / "administrators";
  for (const bool sticky : {false, true}) {
    const std::string folder = Backups(sticky);
    const std::string backup = folder + "/Smith.re1";
    for (const Plant plant :
         {Plant::kLinkToTheirOwn, Plant::kLinkToAThirdUsers, Plant::kLinkToTheAdministrators, Plant::kFileOfTheirOwn}) {
      for (const User* saver : {&kUserB, &kRoot}) {
        SCOPED_TRACE(std::string(sticky ? "sticky, " : "") + "plant " + std::to_string(static_cast<int>(plant)) +
                     ", saved by user " + std::to_string(saver->uid));
        (void)::unlink(backup.c_str());
        TempFolder::Put(administrators, "the administrator's");
        const std::string to = plant == Plant::kLinkToTheirOwn      ? dir_ / "member/file"
                               : plant == Plant::kLinkToAThirdUsers ? dir_ / "third/file"
                                                                    : administrators;
        ASSERT_EQ(AsUser(kUserD, [&] {
                    if (plant != Plant::kFileOfTheirOwn)
                      return std::string(::symlink(to.c_str(), backup.c_str()) == 0 ? "planted" : "");
                    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                    const bool made = fd >= 0 && ::fchmod(fd, 0666) == 0 && ::write(fd, "planted", 7) == 7;
                    if (fd >= 0) ::close(fd);
                    return std::string(made ? "planted" : "");
                  }),
                  "planted");
        const int held = plant == Plant::kFileOfTheirOwn ? ::open(backup.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        // A link, whoever's and wherever it leads, refuses the backup; a
        // file, where only its owner may remove it.
        const bool aLink = plant != Plant::kFileOfTheirOwn;
        const bool onlyThey = sticky && saver->uid != 0;
        const bool refused = aLink || onlyThey;
        EXPECT_EQ(Backup(*saver, backup),
                  aLink      ? MembersLinkRefused(backup, onlyThey)
                  : onlyThey ? AsTheBoxSaysIt(
                                   kBackupNotMade + "\r\n\r\n" +
                                   backup +
                                   "\r\n\r\nThe error reported is:\r\n\r\n1 - Operation not permitted: a backup "
                                   "is written under the name Smith.re1, and a file of user 40004's has that name, "
                                   "which this folder lets only user 40004 or an administrator remove. Please ask "
                                   "user 40004 or an administrator to remove Smith.re1, or choose another backup "
                                   "folder.\n")
                             : "written");
        if (aLink) {
          EXPECT_EQ(fs::read_symlink(backup).string(), to);
        }
        EXPECT_EQ(Contents(dir_ / "member/file"), "member");
        EXPECT_EQ(Contents(dir_ / "third/file"), "third");
        EXPECT_EQ(Contents(administrators), "the administrator's");
        if (held >= 0) {
          char bytes[64];
          const ssize_t n = ::pread(held, bytes, sizeof bytes, 0);
          EXPECT_EQ(std::string(bytes, n < 0 ? 0 : static_cast<std::size_t>(n)), "planted");
          ::close(held);
        }
        if (!refused) {
          // The bill is its owner's alone, and so is what stands for it.
          EXPECT_EQ(Contents(backup), "the backup");
          EXPECT_EQ(WhoMay(backup),
                    "40001 -, 40002 " + std::string(saver->uid == 0 ? "r" : "rw") + ", 40003 -, 40004 -");
        }
      }
    }
  }
}

// A colleague opened the bill, which the team and everyone else may read,
// in a team's folder; then its owner removed it, so that who they would let
// read it now cannot be told. The colleague's backup of it, whatever their
// umask lets a new file of theirs give everyone else, gives nobody but the
// colleague and the bill's owner anything: neither a member of the team
// nor anyone outside it. (Where the bill still stands, the backup gives
// everyone else reading, as the bill does.)
TEST_F(SaveBackup, OfABillItsOwnerRemovedGivesNobodyElseAnything) {
  const std::string folder = Backups(false);
  const std::string bill = folder + "/Smith.re1", backup = folder + "/Smith backup.re1";
  const struct {
    const char* what;
    bool removed;
    const char* outsider;  // how the outsider may open the backup
    const char* member;    // how a member of the team may
  } cases[] = {{"the bill removed by its owner", true, "-", "-"}, {"the bill where it stands", false, "r", nullptr}};
  for (const auto& c : cases) {
    for (const mode_t umask : {mode_t{002}, mode_t{022}}) {
      SCOPED_TRACE(std::string(c.what) + (umask == 002 ? ", umask 002" : ", umask 022"));
      (void)::unlink(backup.c_str());
      TempFolder::Put(bill, "the bill");
      ASSERT_EQ(::chown(bill.c_str(), kB, kTeam), 0);
      ASSERT_EQ(::chmod(bill.c_str(), 0664), 0);
      const std::string said = InWindow(
          kUserA,
          [&](const std::function<void()>& opened) {
            ::umask(umask);
            const std::optional<FileIdentity> read = AsRead(bill);
            if (!read) return std::string("not read");
            opened();
            FakeContext fake;
            const bool written = WriteBackupDocument("the backup", backup, read);
            return Boxes(fake) + (written ? "written" : "");
          },
          [&] {
            if (c.removed) {
              EXPECT_EQ(AsUser(kUserB, [&] { return std::string(::unlink(bill.c_str()) == 0 ? "removed" : "not"); }),
                        "removed");
            }
          });
      EXPECT_EQ(said, "written");
      EXPECT_EQ(Contents(backup), "the backup");
      EXPECT_EQ(OpensAs(kUserA, backup), "rw");
      EXPECT_EQ(OpensAs(kUserC, backup), c.outsider) << AccessSaid(backup);
      if (c.member) {
        EXPECT_EQ(OpensAs(kUserD, backup), c.member) << AccessSaid(backup);
      }
    }
  }
}

// A colleague opened the bill, which everyone may read, through a link of
// theirs; then its owner moved it aside in its folder and put a file of
// theirs that gives everyone else nothing at its name, which stands for the
// bill now. The colleague's backup gives nobody more than that file either:
// it is found at the bill's own name in the very folder the bill stood in,
// whatever the link is called, and whether or not the link is still there.
TEST_F(SaveBackup, OfABillOpenedThroughALinkGivesNoMoreThanTheFileAtItsNameNow) {
  const std::string folder = Backups(false), backup = folder + "/Smith.re1", desktop = dir_ / "desktop";
  FolderAs(desktop, kA, kA, 0755);
  const struct {
    const char* what;
    const char* link;  // the colleague's link to the bill, on their desktop
    bool removed;      // the link removed once the bill was opened
  } cases[] = {{"a link of another name", "Draft.re1", false},
               {"a link of the bill's name, removed since", "Smith.re1", true},
               {"a link of another name, removed since", "Draft.re1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (void)::unlink(backup.c_str());
    (void)::unlink((bills_ + "/Moved.re1").c_str());
    PutAs(bill_, "the bill", kB, kTeam, 0664);
    const std::string link = desktop + "/" + c.link;
    (void)::unlink(link.c_str());
    ASSERT_EQ(::symlink(bill_.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), kA, kA), 0);
    const std::string said = InWindow(
        kUserA,
        [&](const std::function<void()>& opened) {
          ::umask(002);
          const std::optional<FileIdentity> read = AsRead(link);
          if (!read) return std::string("not read");
          opened();
          FakeContext fake;
          const bool written = WriteBackupDocument("the backup", backup, read);
          return Boxes(fake) + (written ? "written" : "");
        },
        [&] {
          EXPECT_EQ(AsUser(kUserB, [&] {
                      const bool moved = ::rename(bill_.c_str(), (bills_ + "/Moved.re1").c_str()) == 0;
                      const int fd = ::open(bill_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                      const bool made = fd >= 0 && ::fchown(fd, kB, kTeam) == 0 && ::fchmod(fd, 0660) == 0 &&
                                        ::write(fd, "the owner's", 11) == 11;
                      if (fd >= 0) ::close(fd);
                      return std::string(moved && made ? "put" : "not put");
                    }),
                    "put");
          if (c.removed) {
            EXPECT_EQ(::unlink(link.c_str()), 0);
          }
        });
    EXPECT_EQ(said, "written");
    EXPECT_EQ(Contents(backup), "the backup");
    // Everyone else nothing, as the file at the bill's name gives them; the
    // team what the bill, that file and a new file there all give it.
    EXPECT_EQ(WhoMay(backup), "40001 rw, 40002 rw, 40003 -, 40004 rw") << AccessSaid(backup);
    EXPECT_EQ(Contents(bill_), "the owner's");
    EXPECT_EQ(Contents(bills_ + "/Moved.re1"), "the bill");
  }
}

// A member's link at the backup's name that names nothing, leading into a
// folder of theirs that anyone may write, is never followed, nor is the
// backup made where it leads, nor in its place: the backup is refused,
// naming it and who may rename it. Nothing comes to the member's folder.
TEST_F(SaveBackup, AMembersLinkThatNamesNothingIsNeverFollowed) {
  MakeBill(kB, 0600);
  const std::string members = dir_ / "member";
  ASSERT_EQ(::chmod(members.c_str(), 0777), 0);
  const std::string namesBefore = TempFolder::Names(members);
  for (const bool sticky : {false, true}) {
    const std::string folder = Backups(sticky), backup = folder + "/Smith.re1";
    for (const User* saver : {&kUserB, &kRoot}) {
      SCOPED_TRACE(std::string(sticky ? "sticky, " : "") + "saved by user " + std::to_string(saver->uid));
      (void)::unlink(backup.c_str());
      ASSERT_EQ(AsUser(kUserD, [&] {
                  return std::string(::symlink((members + "/Smith.re1").c_str(), backup.c_str()) == 0 ? "planted" : "");
                }),
                "planted");
      EXPECT_EQ(Backup(*saver, backup), MembersLinkRefused(backup, sticky && saver->uid != 0));
      EXPECT_EQ(TempFolder::Names(members), namesBefore);
      struct stat st {};
      ASSERT_EQ(::lstat(backup.c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode));
    }
  }
}

// The backup folder chosen is the folder the bill stands in (by its path,
// or through a folder link of the user's own, as a desktop link "Backups"
// to the case folder), or it holds a second name of the bill itself: a
// backup there would be the bill itself. None is made, by the bill's owner
// or a colleague, whether the bill at its name is the one the window read
// or the owner's save since: the bill keeps every byte, its owner, its
// group and who may read and write it, and the box says that the automatic
// backup was not made, that the bill is as it was, and why. Into another
// folder, the next backup is made.
TEST_F(SaveBackup, IntoTheBillsOwnFolderNoneIsMadeAndTheBillIsUntouched) {
  const std::string cases = dir_ / "cases", others = dir_ / "others";
  for (const std::string& folder : {cases, others}) {
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  }
  const std::string bill = cases + "/Smith.re1", secondName = others + "/Smith.re1";
  const std::string readerC =
      AccessList({{kUserObject, 6, kNobody}, {kNamedUser, 4, kC}, {kGroupObject, 6, kNobody}, {kMask, 6, kNobody},
                  {kOther, 0, kNobody}});
  const auto box = [](const std::string& backup, bool inItsFolder) {
    return AsTheBoxSaysIt(kBackupNotMade + "\r\n\r\n" + backup +
                          "\r\n\r\nThe error reported is:\r\n\r\n17 - File exists: a backup is written under the "
                          "name Smith.re1 in the backup folder, and " +
                          (inItsFolder ? "that folder is the one Smith.re1 itself is in, so the backup would be "
                                         "Smith.re1 itself"
                                       : "Smith.re1 there is Smith.re1 itself, by another name") +
                          ". A backup is a copy kept apart from the bill and never takes its place, so none was made. "
                          "Please choose another backup folder in Preferences.\n");
  };
  enum class Way { kByItsPath, kThroughTheUsersLink, kASecondName };
  const struct {
    const char* what;
    Way way;
  } ways[] = {{"the bill's folder by its path", Way::kByItsPath},
              {"the bill's folder through a link of the user's", Way::kThroughTheUsersLink},
              {"a folder where a second name of the bill stands", Way::kASecondName}};
  for (const auto& way : ways) {
    for (const User* user : {&kUserB, &kUserA}) {
      for (const bool ownersSaveSince : {false, true}) {
        // A second name stands for the very file the window read only.
        if (way.way == Way::kASecondName && ownersSaveSince) continue;
        SCOPED_TRACE(std::string(way.what) + ", by user " + std::to_string(user->uid) +
                     (ownersSaveSince ? ", the owner's save at the bill's name since" : ""));
        (void)::unlink(secondName.c_str());
        PutAs(bill, "the bill", kB, kTeam, 0660);
        const bool lists = ::setxattr(bill.c_str(), "system.posix_acl_access", readerC.data(), readerC.size(), 0) == 0;
        if (way.way == Way::kASecondName) {
          ASSERT_EQ(::link(bill.c_str(), secondName.c_str()), 0);
        }
        // The user's own desktop, with a link to the case folder.
        const std::string desktop = dir_ / ("desktop" + std::to_string(user->uid));
        fs::remove_all(desktop);
        FolderAs(desktop, user->uid, user->uid, 0700);
        ASSERT_EQ(LinkAs(*user, cases, desktop + "/Backups"), "linked");
        const std::string folder = way.way == Way::kByItsPath            ? cases
                                   : way.way == Way::kThroughTheUsersLink ? desktop + "/Backups"
                                                                          : others;
        const std::string backup = folder + "/Smith.re1";
        std::string before;
        const std::string said = InWindow(
            *user,
            [&](const std::function<void()>& opened) {
              FakeContext fake;
              std::optional<FileIdentity> read = AsRead(bill);
              opened();
              const bool made = WriteBackupDocument("the window's unsaved bill", backup, read);
              const bool elsewhere = WriteBackupDocument("the window's unsaved bill", others + "/Backup.re1", read);
              return Boxes(fake) + (made ? "made" : "none") + (elsewhere ? "|elsewhere made" : "|none elsewhere");
            },
            [&] {
              if (ownersSaveSince) {
                ASSERT_EQ(AsUser(kUserB, [&] {
                            FakeContext fake;
                            return Boxes(fake) + (SaveAsRead("the owner's", bill) ? "saved" : "");
                          }),
                          "saved");
                if (lists) {
                  ASSERT_EQ(::setxattr(bill.c_str(), "system.posix_acl_access", readerC.data(), readerC.size(), 0), 0);
                }
              }
              before = Whole(bill) + " " + Access(bill) + " " + TempFolder::Names(cases);
            });
        EXPECT_EQ(said, box(backup, way.way != Way::kASecondName) + "none|elsewhere made");
        EXPECT_EQ(Whole(bill) + " " + Access(bill) + " " + TempFolder::Names(cases), before);
        EXPECT_EQ(Contents(others + "/Backup.re1"), "the window's unsaved bill");
        (void)::unlink((others + "/Backup.re1").c_str());
      }
    }
  }
}

}  // namespace
}  // namespace qv
