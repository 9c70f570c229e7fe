// The user renames the open bill in its folder and turns their own link
// to the new name: the link at the bill's own name, or the one the bill was
// opened through (at the path opened, or the last of a chain of two). A
// save then writes the bill itself under its new name, without a box, as
// its owner or as a colleague who shares it by its group, and so does the
// next; the link stays, and nothing is made under the old name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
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

/// Where the link that the user turns to the new name stands.
enum class Through {
  kTheBillsOwnName,  // the bill opened by its own path; the link made at its old name
  kTheUsersLink,     // opened through the user's link in another folder
  kAChain,           // opened through a desktop link to that link
};

const char* NameOf(Through through) {
  switch (through) {
    case Through::kTheBillsOwnName: return "a link made at the bill's old name";
    case Through::kTheUsersLink: return "the user's link the bill was opened through";
    case Through::kAChain: return "the last of a chain of two the bill was opened through";
  }
  return "";
}

TEST(RenamedAndRelinked, TheBillUnderItsNewNameIsSavedWithoutABox) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const bool memory : {true, false})
    for (const User* saver : {&kOwner, &kColleague})
      for (const Through through : {Through::kTheBillsOwnName, Through::kTheUsersLink, Through::kAChain}) {
        SCOPED_TRACE(std::string(memory ? "tmpfs" : "the temporary folder's drive") + "; " +
                     (saver == &kOwner ? "the owner" : "a colleague") + " saves; " + NameOf(through));
        TempFolder dir(memory ? TempFolder::MemoryBacked() : fs::temp_directory_path());
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string top = fs::canonical(dir.Path()).string();
        const std::string cases = top + "/Cases", links = top + "/Links", desktop = top + "/Desktop";
        FolderAs(cases, 0, kTeam, 02775);
        FolderAs(links, 0, kTeam, 02775);
        FolderAs(desktop, saver->uid, saver->uid, 0755);
        const std::string bill = cases + "/Smith.re1", renamed = cases + "/Smith-v2.re1";
        PutAs(bill, "the bill as it was", kOwner.uid, kTeam, 0660);
        const std::string link = links + "/Smith.re1";
        if (through != Through::kTheBillsOwnName) {
          ASSERT_EQ(LinkAs(*saver, "../Cases/Smith.re1", link), "linked");
        }
        if (through == Through::kAChain) {
          ASSERT_EQ(LinkAs(*saver, link, desktop + "/Smith.re1"), "linked");
        }
        const std::string opened = through == Through::kTheBillsOwnName ? bill
                                   : through == Through::kTheUsersLink  ? link
                                                                        : desktop + "/Smith.re1";
        const std::string answer = InWindow(
            *saver,
            [&](const std::function<void()>& openedNow) {
              FakeContext fake;
              std::optional<FileIdentity> window = AsRead(opened);
              if (!window) return std::string("not read");
              openedNow();
              std::string said;
              for (const char* save : {"the first save", "the second save"}) {
                fake.messages.shown.clear();
                const bool saved = WriteTextDocument(save, opened, false, {}, &window);
                said += std::string(saved ? "saved|" : "refused|") + Boxes(fake) + "#";
              }
              return said;
            },
            [&] {
              // The user renames the bill and turns their link to it.
              EXPECT_EQ(AsUser(*saver, [&] {
                          return std::string(::rename(bill.c_str(), renamed.c_str()) == 0 ? "renamed" : "not");
                        }),
                        "renamed");
              if (through == Through::kTheBillsOwnName) {
                EXPECT_EQ(LinkAs(*saver, "Smith-v2.re1", bill), "linked");
              } else {
                EXPECT_EQ(LinkAs(*saver, "../Cases/Smith-v2.re1", link), "linked");
              }
            });
        EXPECT_EQ(answer, "saved|#saved|#");
        EXPECT_EQ(Contents(renamed), "the second save");
        struct stat st {};
        ASSERT_EQ(::lstat(renamed.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, kOwner.uid);
        EXPECT_EQ(TempFolder::Names(cases),
                  through == Through::kTheBillsOwnName ? "Smith-v2.re1|Smith.re1" : "Smith-v2.re1");
        EXPECT_EQ(TempFolder::Names(links), through == Through::kTheBillsOwnName ? "" : "Smith.re1");
        EXPECT_TRUE(fs::is_symlink(through == Through::kTheBillsOwnName ? bill : link));
      }
}

}  // namespace
}  // namespace qv
