// Things of one user's moved into place by another: in a folder without the
// sticky bit anyone who may change its names may move another's file, link
// or folder to a name, and in one with it so may the folder's owner. A box
// says whose the thing is, never who put it there, which the program
// cannot know.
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
const User& kColleague = kUserA;  // of the team, who saves the bill
const User& kMember = kUserD;     // of the team, who moves things into place

/// What the member moves into place once the colleague's window read the
/// bill at <folder>/cases/Smith.re1.
enum class Moved {
  kRootsFolderAtTheBillsFolder,  // the bill's folder aside, a folder of root's at its path
  kRootsFolderAbove,             // the folder above it aside, a folder of root's (holding "cases") at its path
  kRootsLinkAtTheBillsName,      // the bill aside, a link of root's to a bill elsewhere at its name
  kOwnersFileAtTheBillsName,     // the bill aside, another file of its owner's at its name, in the member's
                                 // folder with the sticky bit
};

const struct {
  const char* what;
  Moved moved;
  const char* says;
} kCases[] = {
    {"a folder of root's at the bill's folder", Moved::kRootsFolderAtTheBillsFolder,
     "and another folder of root's stands at that path now. Nothing was written."},
    {"a folder of root's at the folder above", Moved::kRootsFolderAbove,
     "and another folder of root's stands at that path now. Nothing was written."},
    {"a link of root's at the bill's name", Moved::kRootsLinkAtTheBillsName,
     "Smith.re1 is now a link of root's that leads to a file in another folder than the one Smith.re1 was opened "
     "from or last saved to. Nothing was written."},
    {"a file of the owner's at the bill's name", Moved::kOwnersFileAtTheBillsName,
     "Smith.re1 no longer stands at its name: a file of user 40002's that is no save of Smith.re1 since you opened "
     "it stands there now. Nothing was written."},
};

TEST(WhoseNotWho, ABoxSaysWhoseAThingMovedIntoPlaceIsNeverWhoPutItThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    // The team's share and its folder, whose names the team may change (the
    // member's own, with the sticky bit, where only its owner may move
    // another's file); root's things beside what they are moved over.
    const std::string share = top + "/share", team = share + "/team", cases = team + "/cases",
                      bill = cases + "/Smith.re1", elsewhere = top + "/elsewhere/Smith.re1";
    FolderAs(share, 0, kTeam, 02775);
    FolderAs(team, 0, kTeam, 02775);
    if (c.moved == Moved::kOwnersFileAtTheBillsName) FolderAs(cases, kMember.uid, kTeam, 03775);
    else FolderAs(cases, 0, kTeam, 02775);
    PutAs(bill, "the bill", kOwner.uid, kTeam, 0660);
    PutAs(cases + "/Notes.re1", "the owner's notes", kOwner.uid, kTeam, 0660);
    FolderAs(team + "/roots", 0, 0, 0755);
    FolderAs(share + "/roots/cases", 0, 0, 0755);
    FolderAs(top + "/elsewhere", 0, kTeam, 02775);
    PutAs(elsewhere, "another bill", 0, kTeam, 0664);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (cases + "/Roots.re1").c_str()), 0);
    const std::string said = InWindow(
        kColleague,
        [&](const std::function<void()>& openedNow) {
          FakeContext fake;
          std::optional<FileIdentity> window = AsRead(bill);
          if (!window) return std::string("not read");
          openedNow();
          const bool saved = WriteTextDocument("the colleague's", bill, false, {}, &window);
          return std::string(saved ? "saved|" : "refused|") + Boxes(fake);
        },
        [&] {
          const auto move = [&](const std::string& from, const std::string& to) {
            return ::rename(from.c_str(), to.c_str()) == 0;
          };
          EXPECT_EQ(AsUser(kMember,
                           [&] {
                             bool done = false;
                             switch (c.moved) {
                               case Moved::kRootsFolderAtTheBillsFolder:
                                 done = move(cases, team + "/cases-old") && move(team + "/roots", cases);
                                 break;
                               case Moved::kRootsFolderAbove:
                                 done = move(team, share + "/team-old") && move(share + "/roots", team);
                                 break;
                               case Moved::kRootsLinkAtTheBillsName:
                                 done = move(bill, cases + "/Old.re1") && move(cases + "/Roots.re1", bill);
                                 break;
                               case Moved::kOwnersFileAtTheBillsName:
                                 done = move(bill, cases + "/Old.re1") && move(cases + "/Notes.re1", bill);
                                 break;
                             }
                             return std::string(done ? "moved" : "not moved");
                           }),
                    "moved");
        });
    EXPECT_TRUE(said.starts_with("refused|File Not Saved|")) << said;
    EXPECT_TRUE(Says(said, c.says)) << said;
    EXPECT_EQ(said.find("put there"), std::string::npos) << said;
    EXPECT_EQ(Contents(elsewhere), "another bill");
  }
}

}  // namespace
}  // namespace qv
