// A backup of a bill, written under the bill's name in a folder that may be
// shared, keeps the bill's access, and never follows nor writes into what
// another put at its name: a link goes (or, where only its owner may
// remove it, the backup is refused, naming it), and a file there is
// replaced, never written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "services/mdFileIO.h"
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
    // The other users must be able to pass through this folder to reach anything below it.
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
      // Anyone may write these files, so a save that followed a link to one would succeed and
      // change its content. Each holds its own name, "member" or "third", which the tests compare
      // afterwards.
      ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    }
  }

  /// The backups' folder: a team's, with or without the sticky bit.
  std::string Backups(bool sticky) {
    const std::string folder = dir_ / (sticky ? "sticky" : "team");
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
    // The set-group-ID bit gives new files the folder's group, so a backup matches a private
    // bill's group only if the save sets it. The sticky bit (01000, making 03775) lets only a
    // file's owner, the folder's owner or the superuser remove it.
    EXPECT_EQ(::chmod(folder.c_str(), sticky ? 03775 : 02775), 0);
    return folder;
  }

  /// Makes the bill, the owner's, with access.
  void MakeBill(gid_t group, mode_t mode, const std::string& list = {}) {
    TempFolder::Put(bill_, "the bill");
    ASSERT_EQ(::chown(bill_.c_str(), kB, group), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), mode), 0);
    // Set after chmod because the list rewrites the mode's group bits with its mask: a 0600 bill
    // given a mask of 6 then shows as 0660.
    if (!list.empty() && ::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
  }

  /// Writes the backup as user: the boxes shown, and "written" where it was.
  std::string Backup(const User& user, const std::string& path) {
    // Boxes come first and "written" last, so a result of exactly "written" also proves that no
    // box was shown.
    return AsUser(user, [&] {
      FakeContext fake;
      const bool written = WriteBackupDocument("the backup", path, AsRead(bill_));
      return Boxes(fake) + (written ? "written" : "");
    });
  }

  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string bills_, bill_;
};

TEST_F(SaveBackup, KeepsTheBillsAccess) {
  // Grants one named user reading and writing while the owning group gets nothing. The mode bits
  // alone cannot express this, so a backup that copied only the mode would differ.
  const std::string shared =
      AccessList({{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 0, kNobody}, {kMask, 6, kNobody},
                  {kOther, 0, kNobody}});
  struct Case {
    const char* what;
    gid_t group;
    mode_t mode;
    std::string list;
  } const cases[] = {
      {"a private bill", kB, 0600, {}},
      {"a bill shared with the team", kTeam, 0660, {}},
      {"a bill shared by its access list", kB, 0600, shared},
  };
  const std::string folder = Backups(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBill(c.group, c.mode, c.list);
    // The name is the same for each case, so the second and third saves replace the backup before
    // them. The second finds a 0600 file and must leave one with the bill's 0660. The sticky bit
    // does not hinder this, as the same user made the earlier backup.
    const std::string backup = folder + "/Smith.re1";
    EXPECT_EQ(Backup(kUserB, backup), "written");
    EXPECT_EQ(Contents(backup), "the backup");
    EXPECT_EQ(Access(backup), Access(bill_));
    // Also compares what another user can really open, not just the access recorded on the two
    // files.
    EXPECT_EQ(OpensAs(kUserD, backup), OpensAs(kUserD, bill_));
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
      // The superuser saves too because no permission would stop that save from writing through a
      // link, and because the sticky bit does not bind it.
      for (const User* saver : {&kUserB, &kRoot}) {
        SCOPED_TRACE(std::string(sticky ? "sticky, " : "") + "plant " + std::to_string(static_cast<int>(plant)) +
                     ", saved by user " + std::to_string(saver->uid));
        (void)::unlink(backup.c_str());
        // Written afresh for each row, so that damage in one row cannot show up in the next.
        TempFolder::Put(administrators, "the administrator's");
        const std::string to = plant == Plant::kLinkToTheirOwn      ? dir_ / "member/file"
                               : plant == Plant::kLinkToAThirdUsers ? dir_ / "third/file"
                                                                    : administrators;
        // The plant is made as the member, since in a sticky folder the owner of the entry decides
        // who may remove it.
        ASSERT_EQ(AsUser(kUserD, [&] {
                    if (plant != Plant::kFileOfTheirOwn)
                      return std::string(::symlink(to.c_str(), backup.c_str()) == 0 ? "planted" : "");
                    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                    // fchmod undoes what the umask took from 0666. The saver may then write into
                    // the planted file, and only its content can show whether that happened.
                    const bool made = fd >= 0 && ::fchmod(fd, 0666) == 0 && ::write(fd, "planted", 7) == 7;
                    if (fd >= 0) ::close(fd);
                    return std::string(made ? "planted" : "");
                  }),
                  "planted");
        // Keeps the planted file itself open, so it can still be read once its name belongs to the
        // backup.
        const int held = plant == Plant::kFileOfTheirOwn ? ::open(backup.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        // The saving owner owns neither the plant nor the folder, so the sticky bit blocks the
        // removal. Without that bit, being able to write the folder is enough.
        const bool refused = sticky && saver->uid != 0;
        const std::string what = plant == Plant::kFileOfTheirOwn ? "a file" : "a link";
        EXPECT_EQ(Backup(*saver, backup),
                  refused ? AsTheBoxSaysIt("File Not Saved|There was a problem writing to the following path:\r\n\r\n" + backup +
                                "\r\n\r\nThe error reported is:\r\n\r\n1 - Operation not permitted: a backup is "
                                "written under the name Smith.re1, and " +
                                what +
                                " has that name, put there by user 40004, which this folder lets only user 40004 or "
                                "an administrator remove. Please ask user 40004 or an administrator to remove "
                                "Smith.re1, or choose another backup folder.\n")
                          : "written");
        // Checked for refused saves as well: a refusal must not have written through the link
        // first.
        EXPECT_EQ(Contents(dir_ / "member/file"), "member");
        EXPECT_EQ(Contents(dir_ / "third/file"), "third");
        EXPECT_EQ(Contents(administrators), "the administrator's");
        if (held >= 0) {
          char bytes[64];
          // Reads the old file, not the name. A save that wrote in place would show "the backup"
          // here.
          const ssize_t n = ::pread(held, bytes, sizeof bytes, 0);
          EXPECT_EQ(std::string(bytes, n < 0 ? 0 : static_cast<std::size_t>(n)), "planted");
          ::close(held);
        }
        // After a refusal the plant still has the name, so there is no backup to compare.
        if (!refused) {
          EXPECT_EQ(Contents(backup), "the backup");
          // Holds for the superuser's save as well: the backup takes the bill's access, not that
          // of whoever saved it.
          EXPECT_EQ(Access(backup), Access(bill_));
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
