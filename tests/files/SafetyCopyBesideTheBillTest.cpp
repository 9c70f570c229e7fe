// A save written where the bill stands, killed once it has written the
// bill's first byte, made through whatever name the bill was opened by:
// its own path, the saver's link on their desktop (of the bill's name, or
// of another), or a chain of their links. The bill's earlier content is
// kept whole in its safety copy beside the bill itself, in the bill's
// folder, and nothing is left where the links stand; the open by the
// bill's own path and the open through the link each name the copy where
// it is, and say truly where that is; and the next save through the link
// saves the bill and clears the copy, saying nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "model/entities/clsPROBill.h"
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

/// A bill whose notes are filled with letter.
std::string BillOf(char letter) {
  const std::string start = "<qmrbill><notes>", end = "</notes></qmrbill>";
  return start + std::string(3000, letter) + end;
}

const std::string kEarlier = BillOf('e'), kText = BillOf('t'), kNext = BillOf('n');

/// The name the bill is opened and saved by.
enum class Way {
  kOwnPath,           // the bill's own path, in the team's folder
  kDesktopLink,       // the saver's desktop link of the bill's name: Desktop/Smith.re1 -> ../../team/Smith.re1
  kLinkOfAnotherName, // the saver's desktop link of another name, by the whole path: Desktop/Current.re1
  kChain,             // the saver's desktop link to their link in another folder of theirs, which leads to the bill
};

const struct CutShortCase {
  const char* what;
  const User* saver;
  Way way;
} kCases[] = {
    {"the owner, through their desktop link", &kOwner, Way::kDesktopLink},
    {"the owner, through a chain of their links", &kOwner, Way::kChain},
    {"a colleague, by the bill's own path", &kColleague, Way::kOwnPath},
    {"a colleague, through their desktop link", &kColleague, Way::kDesktopLink},
    {"a colleague, through their link of another name", &kColleague, Way::kLinkOfAnotherName},
    {"a colleague, through a chain of their links", &kColleague, Way::kChain},
};

/// What the open of the bill at path says, as user: its reason, after
/// "opens" or "refuses: ".
std::string OpenedAs(const User& user, const std::string& path) {
  return AsUser(user, [&] {
    FakeContext fake;
    clsPROBill bill;
    const BillLoadResult result = bill.LoadXML(path);
    return std::string(result ? "opens: " : "refuses: ") + result.Reason;
  });
}

/// What the open of a bill torn by a save cut short says, its copy at copy
/// left beside where (as the box says it).
std::string TornSays(const std::string& where, const std::string& copy) {
  return "refuses: A save of this bill was cut short part way, so the bill is not whole. Its earlier content is kept "
         "whole in its safety copy, which that save left " +
         where + ":\r\n\r\n" + copy + "\r\n\r\nTo open it, copy that file under a name ending in \".re1\" and open "
                                      "the copy.";
}

// The bill has a second name, so that the owner's save too is written
// where it stands. The colleague's save is, the bill being the owner's.
TEST(SafetyCopyBesideTheBill, ASaveKilledThroughAnyLinkLeavesTheCopyBesideTheBillAndEveryOpenNamesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const CutShortCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string team = StickyTeamFolder(dir);
    ASSERT_FALSE(team.empty());
    const std::string top = fs::canonical(dir.Path()).string(), teamAt = fs::canonical(team).string();
    const std::string home = top + "/home", desktop = home + "/Desktop", links = home + "/links";
    FolderAs(desktop, c.saver->uid, c.saver->uid, 0755);
    FolderAs(links, c.saver->uid, c.saver->uid, 0755);
    ASSERT_EQ(::chown(home.c_str(), c.saver->uid, c.saver->uid), 0);
    const std::string bill = teamAt + "/Smith.re1", copy = bill + "a";
    PutAs(bill, kEarlier, kOwner.uid, kTeam, 0660);
    ASSERT_EQ(::link(bill.c_str(), (teamAt + "/Second.re1").c_str()), 0);
    std::string opened = bill;
    const auto linkAs = [&](const std::string& to, const std::string& at) {
      ASSERT_EQ(AsUser(*c.saver, [&] { return std::string(::symlink(to.c_str(), at.c_str()) == 0 ? "made" : "not"); }),
                "made");
    };
    switch (c.way) {
      case Way::kOwnPath: break;
      case Way::kDesktopLink:
        opened = desktop + "/Smith.re1";
        linkAs("../../team/Smith.re1", opened);
        break;
      case Way::kLinkOfAnotherName:
        opened = desktop + "/Current.re1";
        linkAs(bill, opened);
        break;
      case Way::kChain:
        opened = desktop + "/Smith.re1";
        linkAs(bill, links + "/Smith.re1");
        linkAs("../links/Smith.re1", opened);
        break;
    }
    const std::string onTheDesktop = TempFolder::Names(desktop), amongTheLinks = TempFolder::Names(links);
    for (const bool inTheBill : {true, false}) {
      SCOPED_TRACE(inTheBill ? "killed in the bill" : "killed in its safety copy");
      PutAs(bill, kEarlier, kOwner.uid, kTeam, 0660);
      // The save, killed as it writes the bill's content after its first
      // byte (a NUL, flushed to disk first), or as it writes the safety
      // copy's new file (which is to take the copy's name).
      const ChildRun run = InChild([&] {
        if (!Become(*c.saver)) return std::string("could not become the user");
        FakeContext fake;
        std::optional<FileIdentity> known = AsRead(opened);
        int writes = 0;
        SetFileFaultHook([&](std::string_view step, const std::string& path) {
          if (step == "write" && path == (inTheBill ? opened : copy) && ++writes == (inTheBill ? 2 : 1))
            ::raise(SIGKILL);
          return 0;
        });
        const bool saved = WriteTextDocument(kText, opened, false, {}, &known);
        return std::string(saved ? "saved, not killed|" : "refused|") + Boxes(fake);
      });
      ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.answer;
      EXPECT_EQ(TempFolder::Names(desktop), onTheDesktop) << "something left where the link stands";
      EXPECT_EQ(TempFolder::Names(links), amongTheLinks) << "something left where the link stands";
      if (inTheBill) {
        const std::string torn = Contents(bill);
        ASSERT_TRUE(!torn.empty() && torn.front() == '\0') << "the bill not torn";
        EXPECT_EQ(TempFolder::Names(teamAt), "Second.re1|Smith.re1|Smith.re1a");
        EXPECT_TRUE(Contents(copy) == kEarlier) << "the copy beside the bill not its earlier content whole";
        // Opened by the bill's own path (by its owner), and through the
        // link (by the saver): each names the copy where it is.
        EXPECT_EQ(OpenedAs(kOwner, bill), TornSays("beside it", copy));
        if (c.way != Way::kOwnPath) {
          EXPECT_EQ(OpenedAs(*c.saver, opened),
                    TornSays("beside the bill itself, in the folder that the link you opened leads to", copy));
        }
      } else {
        EXPECT_TRUE(Contents(bill) == kEarlier) << "the bill touched before its copy was whole";
        EXPECT_NE(TempFolder::Names(teamAt), "Second.re1|Smith.re1") << "the copy's new file not left";
      }

      // The next save through the link, of a window that read the bill as
      // the kill left it: saved, and what the kill left cleared.
      const std::string next = AsUser(*c.saver, [&] {
        FakeContext fake;
        const bool saved = SaveAsRead(kNext, opened);
        return std::string(saved ? "saved|" : "refused|") + Boxes(fake);
      });
      EXPECT_EQ(next, "saved|");
      EXPECT_TRUE(Contents(bill) == kNext) << "the next save not in the bill";
      EXPECT_EQ(TempFolder::Names(teamAt), "Second.re1|Smith.re1");
      EXPECT_EQ(TempFolder::Names(desktop), onTheDesktop);
    }
  }
}

}  // namespace
}  // namespace qv
