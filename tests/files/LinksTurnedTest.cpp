// A bill opened through a link that is turned after the window read it:
// by whoever may (the user, or the administrator where the link is
// theirs), or by a member of the team who renames another of those links
// over it (in a folder without the sticky bit, where the team may change
// the names), the link at the path opened or the last of a chain of two.
// Turned to another bill in the bill's folder (the user's own, or a
// colleague's that the user may not read) or to a name where nothing
// stands, the save writes nothing anywhere and says which link leads where
// now; turned to the bill's own name after the bill was removed, it makes
// the bill anew there and says so. The other bill is as it was, nothing is
// made under another name, and a backup of the window's bill is made where
// it is asked for.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
const User& kMember = kUserD;     // of the team, who may change the names in the links' folder

const std::string kBill = "the bill as it was", kSaved = "the window's save", kBackedUp = "the window's backup";

/// Whose the links are.
enum class Links { kTheUsers, kTheAdministrators };

/// Who turns the link at the bill's path.
enum class Turn {
  kByItsOwner,        // points it elsewhere (a new link renamed over it)
  kByAMembersRename,  // renames another link of the same owner's over it
};

/// Where it leads once turned.
enum class To {
  kTheUsersOwnBill,        // Jones.re1, the saver's own
  kAColleaguesPrivateBill, // Jones.re1, the member's, which nobody else may open
  kANameThatNeverWas,      // Never.re1, where nothing stands
  kTheBillsOwnNameRemoved, // Smith.re1 again, by another way, after its owner removed it
};

const char* NameOf(To to) {
  switch (to) {
    case To::kTheUsersOwnBill: return "the user's own other bill";
    case To::kAColleaguesPrivateBill: return "a colleague's private bill";
    case To::kANameThatNeverWas: return "a name that never was";
    case To::kTheBillsOwnNameRemoved: return "the bill's own name, the bill removed";
  }
  return "";
}

TEST(LinksTurned, ASaveWritesTheBillItKnowsOrNothingAndSaysWhichLinkLeadsWhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const User* saver : {&kOwner, &kColleague})
    for (const Links links : {Links::kTheUsers, Links::kTheAdministrators})
      for (const bool chain : {false, true})
        for (const Turn turn : {Turn::kByItsOwner, Turn::kByAMembersRename})
          for (const To to : {To::kTheUsersOwnBill, To::kAColleaguesPrivateBill, To::kANameThatNeverWas,
                              To::kTheBillsOwnNameRemoved}) {
            SCOPED_TRACE(std::string(saver == &kOwner ? "the owner" : "a colleague") + " saves; " +
                         (links == Links::kTheUsers ? "the user's links" : "the administrator's links") +
                         (chain ? ", opened through a desktop link to them" : "") +
                         (turn == Turn::kByItsOwner ? "; turned by its owner to " : "; a member renamed one over it, to ") +
                         NameOf(to));
            TempFolder dir(TempFolder::MemoryBacked());
            ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
            const std::string top = fs::canonical(dir.Path()).string();
            const std::string cases = top + "/srv/Cases", linksFolder = top + "/srv/Links",
                              desktop = top + "/home/Desktop", backups = top + "/home/Backups";
            FolderAs(top + "/srv", 0, 0, 0755);
            FolderAs(cases, 0, kTeam, 02775);
            FolderAs(linksFolder, 0, kTeam, 02775);
            FolderAs(top + "/home", saver->uid, saver->uid, 0755);
            FolderAs(desktop, saver->uid, saver->uid, 0755);
            FolderAs(backups, saver->uid, saver->uid, 0700);
            const std::string bill = cases + "/Smith.re1", jones = cases + "/Jones.re1";
            PutAs(bill, kBill, kOwner.uid, kTeam, 0660);
            if (to == To::kAColleaguesPrivateBill) PutAs(jones, "Jones's bill", kMember.uid, kMember.uid, 0600);
            else PutAs(jones, "Jones's bill", saver->uid, saver->uid, 0644);
            // The links, whose they are: to the bill, and the others of the
            // same owner's that a member may rename over it.
            const User& linksOwner = links == Links::kTheUsers ? *saver : kRoot;
            const std::string link = linksFolder + "/Smith.re1";
            ASSERT_EQ(LinkAs(linksOwner, "../Cases/Smith.re1", link), "linked");
            const std::string target = to == To::kANameThatNeverWas ? "../Cases/Never.re1"
                                       : to == To::kTheBillsOwnNameRemoved ? cases + "/Smith.re1"
                                                                            : "../Cases/Jones.re1";
            const std::string other = linksFolder + "/Other.re1";
            ASSERT_EQ(LinkAs(linksOwner, target, other), "linked");
            const std::string opened = chain ? desktop + "/Smith.re1" : link;
            if (chain) {
              ASSERT_EQ(LinkAs(*saver, link, opened), "linked");
            }
            const std::string jonesBefore = Whole(jones), billBefore = Whole(bill);
            const std::string answer = InWindow(
                *saver,
                [&](const std::function<void()>& openedNow) {
                  FakeContext fake;
                  std::optional<FileIdentity> window = AsRead(opened);
                  if (!window) return std::string("not read");
                  openedNow();
                  const bool saved = WriteTextDocument(kSaved, opened, false, {}, &window);
                  const std::string saveSaid = Boxes(fake);
                  fake.messages.shown.clear();
                  const bool backedUp = WriteBackupDocument(kBackedUp, backups + "/Smith.re1", window);
                  return std::string(saved ? "saved|" : "refused|") + saveSaid + "#" +
                         (backedUp ? "backed up|" : "not|") + Boxes(fake);
                },
                [&] {
                  // What follows the opening: the bill removed, where it is
                  // to be; the link turned.
                  if (to == To::kTheBillsOwnNameRemoved) {
                    EXPECT_EQ(AsUser(kOwner, [&] { return std::string(::unlink(bill.c_str()) == 0 ? "y" : "n"); }),
                              "y");
                  }
                  if (turn == Turn::kByItsOwner) {
                    EXPECT_EQ(LinkAs(linksOwner, target, link), "linked");
                  } else {
                    EXPECT_EQ(AsUser(kMember, [&] {
                                return std::string(::rename(other.c_str(), link.c_str()) == 0 ? "linked" : "not");
                              }),
                              "linked");
                  }
                });
            const std::string save = answer.substr(0, answer.find('#'));
            const std::string backup = answer.substr(std::min(answer.size(), answer.find('#') + 1));
            // The backup is made, in the backups folder alone.
            EXPECT_EQ(backup, "backed up|") << answer;
            EXPECT_EQ(TempFolder::Names(backups), "Smith.re1");
            EXPECT_EQ(Contents(backups + "/Smith.re1"), kBackedUp);
            // The other bill as it was, and no name made but the bill's own.
            EXPECT_EQ(Whole(jones), jonesBefore);
            EXPECT_EQ(TempFolder::Names(cases), "Jones.re1|Smith.re1");
            EXPECT_EQ(TempFolder::Names(linksFolder),
                      turn == Turn::kByItsOwner ? "Other.re1|Smith.re1" : "Smith.re1");
            EXPECT_TRUE(fs::is_symlink(link));
            if (to == To::kTheBillsOwnNameRemoved) {
              // Made anew at its own name, and said so, the path being where
              // it is.
              EXPECT_TRUE(save.starts_with("saved|File Saved|The file was saved anew at the following path:\r\n\r\n" +
                                           bill + "\r\n\r\nSmith.re1 was no longer at its name when you saved it: "
                                                  "the file you opened had been removed"))
                  << save;
              EXPECT_EQ(Contents(bill), kSaved);
              continue;
            }
            EXPECT_TRUE(save.starts_with("refused|File Not Saved|")) << save;
            EXPECT_EQ(Whole(bill), billBefore);
            // Which link (the one at the path opened, whose it is), where it
            // leads now, and that nothing was written.
            const std::string whose = chain || links == Links::kTheUsers ? "" : " of root's";
            const std::string leads = to == To::kANameThatNeverWas
                                          ? "Never.re1, where nothing has that name"
                                          : "Jones.re1, another file";
            EXPECT_TRUE(Says(save, "Smith.re1 is a link" + whose + " that leads now to " + leads +
                                       " in the folder that Smith.re1 was opened from or last saved to (" + cases +
                                       "), not to Smith.re1 itself. Nothing was written."))
                << save;
          }
}

// A Save As and a CL1 file at a link of the user's own that names nothing
// (a desktop link to a file not made yet) are made where it leads, as a
// save of the bill makes the bill there, the link kept; where the folder it
// leads into is not there, each is refused, saying so, and nothing is
// made. A backup, which asks nothing, is never made through a link, nor
// in its place: refused, saying so, wherever the link leads.
TEST(LinksTurned, AWriteAtTheUsersOwnLinkThatNamesNothingIsMadeWhereItLeads) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const User& user = kColleague;
  for (const bool folderThere : {true, false}) {
    SCOPED_TRACE(folderThere ? "the folder it leads into stands" : "the folder it leads into is not there");
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string cases = top + "/Cases", desktop = top + "/Desktop";
    FolderAs(desktop, user.uid, user.uid, 0755);
    if (folderThere) FolderAs(cases, 0, kTeam, 02775);
    const struct {
      const char* name;
      bool backup;
    } writes[] = {{"New.re1", false}, {"Claim.cl1", false}, {"Backup.re1", true}};
    for (const auto& w : writes) ASSERT_EQ(LinkAs(user, cases + "/" + w.name, desktop + "/" + w.name), "linked");
    const std::string answer = AsUser(user, [&] {
      std::string said;
      for (const auto& w : writes) {
        FakeContext fake;
        const std::string at = desktop + "/" + w.name;
        const bool made = w.backup ? WriteBackupDocument(std::string("wrote ") + w.name, at, std::nullopt)
                                   : WriteTextDocument(std::string("wrote ") + w.name, at, false, {}, nullptr);
        said += std::string(w.name) + (made ? " made|" : " refused|") + Boxes(fake) + "#";
      }
      return said;
    });
    for (const auto& w : writes) {
      SCOPED_TRACE(w.name);
      const std::string link = desktop + "/" + w.name, there = cases + "/" + w.name;
      EXPECT_TRUE(fs::is_symlink(link));
      const auto from = answer.find(std::string(w.name) + " ");
      ASSERT_NE(from, std::string::npos) << answer;
      const std::string said = answer.substr(from, answer.find('#', from) - from);
      if (w.backup) {
        EXPECT_EQ(said, std::string(w.name) + " refused|" +
                            AsTheBoxSaysIt(kBackupNotMade + "\r\n\r\n" +
                                           link +
                                           "\r\n\r\nThe error reported is:\r\n\r\n1 - Operation not permitted: a "
                                           "backup is written under the name Backup.re1, and a link has that name. A "
                                           "backup is never written through a link, nor in its place, so none was "
                                           "made. Please rename Backup.re1, or choose another backup folder.\n"));
      } else if (folderThere) {
        EXPECT_EQ(said, std::string(w.name) + " made|");
        EXPECT_EQ(Contents(there), std::string("wrote ") + w.name);
      } else {
        EXPECT_TRUE(said.starts_with(std::string(w.name) + " refused|File Not Saved|")) << said;
        EXPECT_TRUE(Says(said, std::string(w.name) + " is a link to " + there + ", and no folder stands at " + cases +
                                   ". Nothing was written."))
            << said;
      }
    }
    EXPECT_EQ(TempFolder::Names(desktop), "Backup.re1|Claim.cl1|New.re1");
    if (folderThere) {
      EXPECT_EQ(TempFolder::Names(cases), "Claim.cl1|New.re1");
    } else {
      EXPECT_FALSE(fs::exists(cases));
    }
  }
}

}  // namespace
}  // namespace qv
