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
// a plain name changes after the answer, and where the link is turned to a
// name where nothing stands. A backup, which asks nothing, never writes
// through a link at its name nor in its place, whoever's it is and
// wherever it leads: it is refused, saying so.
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

// The user's own Out.re1 (which everyone may read), asked about and agreed
// to through a link (the folder owner's, in a folder of theirs, or the
// user's own, in a folder of the user's) that its owner turns after the
// answer to a name where nothing stands: in another folder where the user
// may make files, or in the very folder, under another name. Nothing is
// made anywhere, Out.re1 is as it was, and the box says where the link
// leads now and what the user agreed to.
TEST(OverwriteWhatWasAgreed, ALinkTurnedToANameWhereNothingStandsWritesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool foldersOwner : {true, false})
    for (const bool anotherFolder : {true, false})
      for (const bool claimForm : {false, true}) {
        SCOPED_TRACE(std::string(foldersOwner ? "the folder owner's link" : "the user's own link") +
                     (anotherFolder ? "; turned into another folder" : "; turned to another name beside Out.re1") +
                     (claimForm ? "; a CL1 file" : "; a Save As"));
        TempFolder dir(TempFolder::MemoryBacked());
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string top = fs::canonical(dir.Path()).string();
        const std::string cases = top + "/Cases", other = top + "/Other", links = top + "/Links";
        FolderAs(cases, 0, kTeam, 02775);
        FolderAs(other, 0, kTeam, 02775);
        const User& linksOwner = foldersOwner ? kRoot : kUser;
        FolderAs(links, linksOwner.uid, linksOwner.uid, 0755);
        const std::string out = cases + "/Out.re1", link = links + "/Out.re1";
        PutAs(out, kDraft, kUser.uid, kTeam, 0644);
        ASSERT_EQ(LinkAs(linksOwner, "../Cases/Out.re1", link), "linked");
        const std::string outBefore = Whole(out);
        const std::string gone = (anotherFolder ? other : cases) + "/Gone.re1";
        const std::string answer = InWindow(
            kUser,
            [&](const std::function<void()>& answered) {
              FakeContext fake;
              const AtANewName asked = WhatASaveWouldDoAt(link);
              answered();
              const bool saved = WriteTextDocument(kSaved, link, false, claimForm ? "" : "Your changes are kept.",
                                                   nullptr, &asked.agreed);
              return Asked(asked) + "#" + (saved ? "saved|" : "refused|") + Boxes(fake);
            },
            [&] { EXPECT_EQ(LinkAs(linksOwner, gone, link), "linked"); });
        const std::string whose = foldersOwner ? " of root's" : "";
        EXPECT_EQ(answer.substr(0, answer.find('#')), "the user's own; a link" + whose + " to " + out);
        const std::string save = answer.substr(std::min(answer.size(), answer.find('#') + 1));
        EXPECT_TRUE(save.starts_with("refused|File Not Saved|")) << save;
        EXPECT_TRUE(Says(save, "Out.re1 is a link" + whose + " that leads now to " + gone +
                                   ", where nothing stands, not to " + out +
                                   ", a file of yours, which you agreed to overwrite. Nothing was written."))
            << save;
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone)));
        EXPECT_EQ(TempFolder::Names(other), "");
        EXPECT_EQ(TempFolder::Names(cases), "Out.re1");
        EXPECT_EQ(Whole(out), outBefore);
      }
}

// A backup at a link, which asks nothing: the user's own on their desktop
// (as a desktop link to a bill is named), leading to the bill itself, to a
// colleague's private bill in a team's folder without the sticky bit, to a
// name where nothing stands, to a device or to a folder; or a member's, in
// a team's folder. The backup is never written through it, nor in its
// place: it is refused, naming the link and what to do; the link stays as
// it was, and so does what it leads to, byte for byte.
TEST(OverwriteWhatWasAgreed, ABackupAtALinkIsRefusedAndWritesNothingThroughNorOverIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  enum class To { kTheBill, kAColleaguesBill, kNothing, kADevice, kAFolder };
  const struct {
    const char* name;
    To to;
    bool members;  // the link is a member's, in a team's folder; else the user's own on their desktop
  } cases[] = {{"the user's own link to the bill itself", To::kTheBill, false},
               {"the user's own link to a colleague's private bill", To::kAColleaguesBill, false},
               {"the user's own link to a name where nothing stands", To::kNothing, false},
               {"the user's own link to a device", To::kADevice, false},
               {"the user's own link to a folder", To::kAFolder, false},
               {"a member's link in a team's folder to the user's bill", To::kTheBill, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string bills = top + "/Bills", team = top + "/Team", desktop = top + "/Desktop";
    FolderAs(bills, kUser.uid, kUser.uid, 0755);
    FolderAs(team, 0, kTeam, 02775);
    FolderAs(desktop, kUser.uid, kUser.uid, 0700);
    const std::string bill = bills + "/Smith.re1", colleagues = team + "/Jones.re1";
    PutAs(bill, "the bill as saved", kUser.uid, kUser.uid, 0644);
    PutAs(colleagues, "the colleague's bill", kMember.uid, kMember.uid, 0600);
    const std::string to = c.to == To::kTheBill           ? bill
                           : c.to == To::kAColleaguesBill ? colleagues
                           : c.to == To::kNothing         ? bills + "/Gone.re1"
                           : c.to == To::kADevice         ? "/dev/null"
                                                          : bills;
    const std::string link = (c.members ? team : desktop) + "/Smith.re1";
    ASSERT_EQ(LinkAs(c.members ? kMember : kUser, to, link), "linked");
    const std::string billBefore = Whole(bill), colleaguesBefore = Whole(colleagues);
    const std::string backupsBefore = TempFolder::Names(c.members ? team : desktop),
                      billsBefore = TempFolder::Names(bills), teamBefore = TempFolder::Names(team);
    const std::string said = AsUser(kUser, [&] {
      FakeContext fake;
      const bool made = WriteBackupDocument("the window's unsaved bill", link, AsRead(bill));
      return std::string(made ? "backed up|" : "not|") + Boxes(fake);
    });
    EXPECT_EQ(said, "not|" + AsTheBoxSaysIt(kBackupNotMade + "\r\n\r\n" +
                                            link +
                                            "\r\n\r\nThe error reported is:\r\n\r\n1 - Operation not permitted: a "
                                            "backup is written under the name Smith.re1, and a link" +
                                            (c.members ? " of user 40004's" : "") +
                                            " has that name. A backup is never written through a link, nor in its "
                                            "place, so none was made. Please rename Smith.re1, or choose another "
                                            "backup folder.\n"));
    EXPECT_EQ(fs::read_symlink(link).string(), to);
    EXPECT_EQ(Whole(bill), billBefore);
    EXPECT_EQ(Whole(colleagues), colleaguesBefore);
    EXPECT_EQ(TempFolder::Names(c.members ? team : desktop), backupsBefore);
    EXPECT_EQ(TempFolder::Names(bills), billsBefore);
    EXPECT_EQ(TempFolder::Names(team), teamBefore);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

}  // namespace
}  // namespace qv
