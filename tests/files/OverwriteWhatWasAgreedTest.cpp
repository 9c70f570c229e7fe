// A Save As and a CL1 file at a name the user chose replace what the user
// agreed to replace when asked, and nothing else. The user's link
// Links/Draft.re1 leads to ../Cases/Draft.re1 (a file of theirs, or a name
// where nothing stands yet), in a team's folder without the sticky bit; it
// is turned to the user's bill Cases/Brown.re1 (by a member who renames
// the user's other link over it, by the user, or by the administrator)
// before the user is asked, or after they answered. Turned before, what
// the save would do says that the name is a link, whose, and which file it
// leads to, whose; the save then replaces that file, as agreed. Turned
// after, nothing is written anywhere, and the box says what the name leads
// to now and what the user agreed to. The same holds where what stands at
// a plain name changes after the answer. A backup at a link of the user's
// own that nobody else could have put there replaces the file it leads to,
// as a Save As does, the link kept; one that a member could have turned is
// replaced itself, and what it leads to is left as it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

const User& kUser = kUserA;    // who saves, of the team
const User& kMember = kUserD;  // of the team, who may change the names in the links' folder

const std::string kDraft = "the draft as it was", kBrown = "Brown's bill as it was", kSaved = "the save";

/// Who turns the user's link Links/Draft.re1 to the user's bill Brown.re1.
enum class Turn {
  kByAMembersRename,  // renames the user's link Links/Brown.re1 over it
  kByTheUser,         // points it there (a new link renamed over it)
  kByTheAdministrator // the same, as root: the link is root's then
};

const char* NameOf(Turn turn) {
  switch (turn) {
    case Turn::kByAMembersRename: return "a member renames the user's other link over it";
    case Turn::kByTheUser: return "the user turns it";
    case Turn::kByTheAdministrator: return "the administrator turns it";
  }
  return "";
}

/// What WhatASaveWouldDoAt answered, as a line.
std::string Asked(const AtANewName& asked) {
  const char* what[] = {"nothing there", "the user's own", "another's replaced", "refused"};
  return std::string(what[static_cast<int>(asked.what)]) + (asked.owner.empty() ? "" : " (" + asked.owner + ")") +
         (asked.link ? "; a link" + (asked.linkOwner.empty() ? std::string() : " of " + asked.linkOwner + "'s") +
                           " to " + asked.leadsTo
                     : std::string());
}

TEST(OverwriteWhatWasAgreed, ALinkTurnedAfterTheAnswerWritesNothingAndOneTurnedBeforeIsSaid) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool sticky : {false, true})
    for (const bool draftThere : {true, false})
        for (const Turn turn : {Turn::kByAMembersRename, Turn::kByTheUser, Turn::kByTheAdministrator})
          for (const bool afterTheAnswer : {false, true})
            for (const bool claimForm : {false, true}) {
              SCOPED_TRACE(std::string(sticky ? "the cases' folder sticky" : "the cases' folder not sticky") +
                           (draftThere ? "; Draft.re1 there" : "; nothing at Draft.re1") + "; " + NameOf(turn) +
                           (afterTheAnswer ? " after the answer" : " before the question") +
                           (claimForm ? "; a CL1 file" : "; a Save As"));
              TempFolder dir(TempFolder::MemoryBacked());
              ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
              const std::string top = fs::canonical(dir.Path()).string();
              const std::string cases = top + "/Cases", links = top + "/Links";
              FolderAs(cases, 0, kTeam, sticky ? 03775 : 02775);
              FolderAs(links, 0, kTeam, 02775);
              const std::string draft = cases + "/Draft.re1", brown = cases + "/Brown.re1";
              if (draftThere) PutAs(draft, kDraft, kUser.uid, kTeam, 0660);
              PutAs(brown, kBrown, kUser.uid, kTeam, 0660);
              // The window's own bill, for a Save As from it.
              PutAs(top + "/Window.re1", "the window's bill", kUser.uid, kUser.uid, 0600);
              const std::string link = links + "/Draft.re1", other = links + "/Brown.re1";
              ASSERT_EQ(LinkAs(kUser, "../Cases/Draft.re1", link), "linked");
              ASSERT_EQ(LinkAs(kUser, "../Cases/Brown.re1", other), "linked");
              const auto turnIt = [&] {
                if (turn == Turn::kByAMembersRename) {
                  EXPECT_EQ(AsUser(kMember, [&] {
                              return std::string(::rename(other.c_str(), link.c_str()) == 0 ? "turned" : "not");
                            }),
                            "turned");
                } else {
                  EXPECT_EQ(LinkAs(turn == Turn::kByTheUser ? kUser : kRoot, "../Cases/Brown.re1", link), "linked");
                }
              };
              if (!afterTheAnswer) turnIt();
              const std::string draftBefore = Whole(draft), brownBefore = Whole(brown);
              const std::string answer = InWindow(
                  kUser,
                  [&](const std::function<void()>& answered) {
                    FakeContext fake;
                    std::optional<FileIdentity> window = AsRead(top + "/Window.re1");
                    const AtANewName asked = WhatASaveWouldDoAt(link);
                    answered();
                    const bool saved =
                        claimForm ? WriteTextDocument(kSaved, link, false, {}, nullptr, &asked.agreed)
                                  : WriteTextDocument(kSaved, link, false, "Your changes are still in this window.",
                                                      &window, &asked.agreed);
                    return Asked(asked) + "#" + (saved ? "saved|" : "refused|") + Boxes(fake);
                  },
                  [&] {
                    if (afterTheAnswer) turnIt();
                  });
              const std::string asked = answer.substr(0, answer.find('#'));
              const std::string save = answer.substr(std::min(answer.size(), answer.find('#') + 1));
              const std::string whose = turn == Turn::kByTheAdministrator ? " of root's" : "";
              EXPECT_TRUE(fs::is_symlink(link));
              // Nothing made under another name, in either folder.
              EXPECT_EQ(TempFolder::Names(cases), draftThere ? "Brown.re1|Draft.re1" : "Brown.re1");
              EXPECT_EQ(TempFolder::Names(links), turn == Turn::kByAMembersRename ? "Draft.re1" : "Brown.re1|Draft.re1");
              if (!afterTheAnswer) {
                // Said before the answer: a link, whose, to which file,
                // whose; and that file, agreed to, is what the save wrote.
                EXPECT_EQ(asked, "the user's own; a link" + whose + " to " + brown);
                EXPECT_EQ(save, "saved|");
                EXPECT_EQ(Contents(brown), kSaved);
                EXPECT_EQ(Whole(draft), draftBefore);
                continue;
              }
              EXPECT_EQ(asked, draftThere ? "the user's own; a link to " + draft : "nothing there; a link to " + draft);
              // Nothing written anywhere, and the box says where the link
              // leads now and what the user agreed to.
              EXPECT_EQ(Whole(brown), brownBefore);
              EXPECT_EQ(Whole(draft), draftBefore);
              EXPECT_TRUE(save.starts_with("refused|File Not Saved|There was a problem writing to the following "
                                           "path:\r\n\r\n" + link + "\r\n\r\n"))
                  << save;
              EXPECT_TRUE(Says(save, "Draft.re1 is a link" + whose + " that leads now to " + brown +
                                         ", a file of yours, not to " + draft +
                                         (draftThere ? ", a file of yours, which you agreed to overwrite."
                                                     : ", where nothing stood when you chose it.") +
                                         " Nothing was written. Please choose the name again, to be asked about "
                                         "what it leads to now."))
                  << save;
              if (!claimForm) {
                EXPECT_TRUE(Says(save, "Your changes are still in this window.")) << save;
              }
            }
}

// At a plain name in a team's folder without the sticky bit, a member
// renames a file of theirs over the user's file after the user agreed to
// overwrite it, or puts one at a name where nothing stood as the user chose
// it: nothing is written, the member's file is as it was, and the box says
// what stands there now. Where nothing changed, the save writes the file
// agreed to, or makes the new one.
TEST(OverwriteWhatWasAgreed, AtAPlainNameOnlyTheFileAgreedToIsReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool memory : {true, false})
    for (const bool draftThere : {true, false})
      for (const bool changed : {false, true}) {
        SCOPED_TRACE(std::string(memory ? "tmpfs" : "the temporary folder's drive") +
                     (draftThere ? "; Draft.re1 there" : "; nothing at Draft.re1") +
                     (changed ? "; a member's file put there after the answer" : "; nothing changed"));
        TempFolder dir(memory ? TempFolder::MemoryBacked() : fs::temp_directory_path());
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string top = fs::canonical(dir.Path()).string();
        const std::string cases = top + "/Cases";
        FolderAs(cases, 0, kTeam, 02775);
        const std::string draft = cases + "/Draft.re1", members = cases + "/Notes.re1";
        if (draftThere) PutAs(draft, kDraft, kUser.uid, kTeam, 0660);
        PutAs(members, "the member's notes", kMember.uid, kMember.uid, 0644);
        const std::string answer = InWindow(
            kUser,
            [&](const std::function<void()>& answered) {
              FakeContext fake;
              const AtANewName asked = WhatASaveWouldDoAt(draft);
              answered();
              const bool saved = WriteTextDocument(kSaved, draft, false, {}, nullptr, &asked.agreed);
              return Asked(asked) + "#" + (saved ? "saved|" : "refused|") + Boxes(fake);
            },
            [&] {
              if (changed) {
                EXPECT_EQ(AsUser(kMember, [&] {
                            return std::string(::rename(members.c_str(), draft.c_str()) == 0 ? "moved" : "not");
                          }),
                          "moved");
              }
            });
        const std::string save = answer.substr(std::min(answer.size(), answer.find('#') + 1));
        EXPECT_EQ(answer.substr(0, answer.find('#')), draftThere ? "the user's own" : "nothing there");
        if (!changed) {
          EXPECT_EQ(save, "saved|");
          EXPECT_EQ(Contents(draft), kSaved);
          continue;
        }
        EXPECT_EQ(Contents(draft), "the member's notes");
        EXPECT_EQ(TempFolder::Names(cases), "Draft.re1");
        EXPECT_TRUE(save.starts_with("refused|File Not Saved|")) << save;
        EXPECT_TRUE(Says(save, draftThere ? "Draft.re1 is no longer the file you agreed to overwrite (a file of "
                                            "yours): a file of user 40004's stands there now."
                                          : "nothing stood at Draft.re1 when you chose it, and a file of user "
                                            "40004's stands there now."))
            << save;
        EXPECT_TRUE(Says(save, "Nothing was written. Please choose the name again, to be asked about what stands "
                               "there now."))
            << save;
      }
}

// A backup at a link of the user's own leads where a Save As would: where
// nobody else could have put or turned it there (the user's own folder, or
// a team's with the sticky bit), the file it leads to is replaced by the
// backup and the link stays; in a team's folder where a member may rename
// the user's links, it is not followed: the backup replaces the link, and
// the file it leads to is as it was.
TEST(OverwriteWhatWasAgreed, ABackupThroughTheUsersOwnLinkReplacesWhatItLeadsToWhereNobodyElseCouldTurnIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  enum class Folder { kTheUsersOwn, kATeamsSticky, kATeamsOpen };
  const struct {
    const char* name;
    Folder folder;
    bool followed;
  } cases[] = {{"the user's own backups folder", Folder::kTheUsersOwn, true},
               {"a team's folder with the sticky bit", Folder::kATeamsSticky, true},
               {"a team's folder that its members may rename in", Folder::kATeamsOpen, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string backups = top + "/Backups", kept = top + "/Kept";
    if (c.folder == Folder::kTheUsersOwn) FolderAs(backups, kUser.uid, kUser.uid, 0700);
    else FolderAs(backups, 0, kTeam, c.folder == Folder::kATeamsSticky ? 03775 : 02775);
    FolderAs(kept, kUser.uid, kUser.uid, 0755);
    const std::string target = kept + "/Smith.re1", link = backups + "/Smith.re1";
    PutAs(target, "the earlier backup", kUser.uid, kUser.uid, 0600);
    ASSERT_EQ(LinkAs(kUser, target, link), "linked");
    const std::string said = AsUser(kUser, [&] {
      FakeContext fake;
      const bool made = WriteBackupDocument(kSaved, link, std::nullopt);
      return std::string(made ? "backed up|" : "not|") + Boxes(fake);
    });
    EXPECT_EQ(said, "backed up|");
    EXPECT_EQ(fs::is_symlink(link), c.followed);
    EXPECT_EQ(Contents(link), kSaved);
    EXPECT_EQ(Contents(target), c.followed ? kSaved : "the earlier backup");
    EXPECT_EQ(TempFolder::Names(backups), "Smith.re1");
    EXPECT_EQ(TempFolder::Names(kept), "Smith.re1");
  }
}

}  // namespace
}  // namespace qv
