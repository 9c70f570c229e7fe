// A folder the program holds (the bill's own, once a window opened the
// bill) is written into or nothing is, and so is every folder below it: a
// member who moves the bill's folder away and puts a folder of theirs at
// its path, with a folder of the same name inside it, never has a Save As,
// a CL1 file, a document or a backup written into theirs. Each is refused,
// the box saying that the bill's folder is no longer at its path and that
// nothing was written, and nothing is written anywhere; and so is one made
// where a link of the user's own that names nothing leads into it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "word/mdExportCopyTemplate.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const User& kOwner = kUserB;   // the bill's owner, whose window writes
const User& kMember = kUserD;  // of the team, who may change the names in the folder above the bill's

const std::string kMeanwhile = "Your changes are still in this window.";

/// What the window writes into the folder below the bill's.
enum class Write { kSaveAs, kCL1, kDocument, kBackup };

// The owner's window opened the bill, in a folder (cases) with a folder
// below it (sub); then a member moved the bill's folder away and put a
// folder of theirs at its path, which anyone may write, with a folder sub
// of theirs in it. Whatever the window writes into <cases>/sub is refused,
// the box saying that the folder the bill was opened from is no longer at
// its path, and that nothing was written; the member's folders keep the
// names they had, and the bill's own the same.
TEST(WritesBelowAHeldFolder, AreRefusedWhereAnotherFolderStandsAtItsPath) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const struct {
    const char* what;
    Write write;
    const char* name;
    const char* box;  // how its box begins
  } writes[] = {{"a Save As", Write::kSaveAs, "New.re1", "File Not Saved|"},
                {"a CL1 file", Write::kCL1, "Claim.cl1", "File Not Saved|"},
                {"a document", Write::kDocument, "12 - Notes.docx", "Word Export|"},
                {"a backup", Write::kBackup, "Backup.re1", "File Not Saved|"}};
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    // The folder above the bill's, whose names the team may change; the
    // bill's folder and the one below it; the program's templates.
    const std::string x = top + "/x", cases = x + "/cases", sub = cases + "/sub", moved = x + "/cases-old",
                      program = top + "/program";
    FolderAs(x, 0, kTeam, 02775);
    FolderAs(cases, 0, kTeam, 02775);
    FolderAs(sub, 0, kTeam, 02775);
    FolderAs(program + "/Templates", 0, 0, 0755);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    PutAs(program + "/Templates/Notes.docx", "the template of the notes", 0, 0, 0644);
    PutAs(cases + "/Smith.re1", "the bill", kOwner.uid, kTeam, 0660);
    const std::string target = sub + "/" + w.name;
    std::string membersNames, membersSubNames, billsSubNames;
    const std::string said = InWindow(
        kOwner,
        [&](const std::function<void()>& opened) {
          FakeContext fake;
          fake.context.ProgramFolder = program;
          std::optional<FileIdentity> window = AsRead(cases + "/Smith.re1");
          if (!window) return std::string("not read");
          opened();
          bool made = false;
          switch (w.write) {
            case Write::kSaveAs: {
              std::optional<FileIdentity> savedAs = window;
              made = WriteTextDocument("the Save As", target, false, kMeanwhile, &savedAs);
              break;
            }
            case Write::kCL1:
              made = WriteTextDocument("the CL1 file", target, false, kMeanwhile);
              break;
            case Write::kDocument:
              if (const auto copy = CopyTemplate("Notes", "12 - Notes", sub))
                made = PutDocumentInPlace(*copy).has_value();
              break;
            case Write::kBackup:
              made = WriteBackupDocument("the backup", target, window);
              break;
          }
          return Boxes(fake) + (made ? "made" : "");
        },
        [&] {
          // The member's folder at the path of the bill's, with a folder sub
          // of theirs in it, which anyone may write.
          EXPECT_EQ(AsUser(kMember, [&] {
                      const bool swapped = ::rename(cases.c_str(), moved.c_str()) == 0 &&
                                           ::mkdir(cases.c_str(), 0777) == 0 && ::chmod(cases.c_str(), 0777) == 0 &&
                                           ::mkdir(sub.c_str(), 0777) == 0 && ::chmod(sub.c_str(), 0777) == 0;
                      const std::string theirs = sub + "/theirs.txt";
                      const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                      if (fd >= 0) ::close(fd);
                      return std::string(swapped && fd >= 0 ? "swapped" : "not swapped");
                    }),
                    "swapped");
          membersNames = TempFolder::Names(cases);
          membersSubNames = TempFolder::Names(sub);
          billsSubNames = TempFolder::Names(moved + "/sub");
        });
    EXPECT_TRUE(said.starts_with(w.box)) << said;
    EXPECT_FALSE(said.ends_with("made")) << said;
    EXPECT_TRUE(Says(said, "the folder that Smith.re1 was opened from or last saved to is no longer at " + cases +
                               " but at " + moved))
        << said;
    EXPECT_TRUE(Says(said, "Nothing was written.")) << said;
    // Nothing written into the member's folders, nor into the bill's.
    EXPECT_EQ(TempFolder::Names(cases), membersNames);
    EXPECT_EQ(TempFolder::Names(sub), membersSubNames);
    EXPECT_EQ(TempFolder::Names(moved + "/sub"), billsSubNames);
    EXPECT_EQ(Contents(moved + "/Smith.re1"), "the bill");
  }
}

// The same where the window writes at a name in a folder of the user's own,
// at which a link of theirs stands that names nothing and leads into the
// bill's folder (a Save As or a CL1 file made where the link leads, and a
// backup, which is never made through a link): once a member moved the
// bill's folder away and put a folder of theirs, which anyone may write, at
// its path, each is refused, the box saying so, and nothing is written into
// the member's folder, nor into the bill's; the link stays.
TEST(WritesBelowAHeldFolder, AreRefusedWhereALinkOfTheUsersLeadsIntoAnotherFolderAtItsPath) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  const struct {
    const char* what;
    Write write;
    const char* name;
  } writes[] = {{"a Save As", Write::kSaveAs, "New.re1"},
                {"a CL1 file", Write::kCL1, "Claim.cl1"},
                {"a backup", Write::kBackup, "Backup.re1"}};
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    TempFolder dir(TempFolder::MemoryBacked());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string top = fs::canonical(dir.Path()).string();
    const std::string x = top + "/x", cases = x + "/cases", moved = x + "/cases-old", mine = top + "/mine";
    FolderAs(x, 0, kTeam, 02775);
    FolderAs(cases, 0, kTeam, 02775);
    FolderAs(mine, kOwner.uid, kOwner.uid, 0755);
    PutAs(cases + "/Smith.re1", "the bill", kOwner.uid, kTeam, 0660);
    const std::string link = mine + "/" + w.name;
    ASSERT_EQ(::symlink(("../x/cases/" + std::string(w.name)).c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), kOwner.uid, kOwner.uid), 0);
    std::string membersNames;
    const std::string said = InWindow(
        kOwner,
        [&](const std::function<void()>& opened) {
          ::umask(002);
          FakeContext fake;
          std::optional<FileIdentity> window = AsRead(cases + "/Smith.re1");
          if (!window) return std::string("not read");
          opened();
          bool made = false;
          switch (w.write) {
            case Write::kSaveAs: {
              std::optional<FileIdentity> savedAs = window;
              made = WriteTextDocument("the Save As", link, false, kMeanwhile, &savedAs);
              break;
            }
            case Write::kCL1:
              made = WriteTextDocument("the CL1 file", link, false, kMeanwhile);
              break;
            case Write::kDocument:
              break;
            case Write::kBackup:
              made = WriteBackupDocument("the backup", link, window);
              break;
          }
          return Boxes(fake) + (made ? "made" : "");
        },
        [&] {
          EXPECT_EQ(AsUser(kMember, [&] {
                      const bool swapped = ::rename(cases.c_str(), moved.c_str()) == 0 &&
                                           ::mkdir(cases.c_str(), 0777) == 0 && ::chmod(cases.c_str(), 0777) == 0;
                      return std::string(swapped ? "swapped" : "not swapped");
                    }),
                    "swapped");
          membersNames = TempFolder::Names(cases);
        });
    EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
    EXPECT_FALSE(said.ends_with("made")) << said;
    if (w.write == Write::kBackup) {
      // A backup goes through no link at its name, wherever it leads.
      EXPECT_TRUE(Says(said, "a backup is written under the name Backup.re1, and a link has that name. A backup is "
                             "never written through a link, nor in its place, so none was made."))
          << said;
    } else {
      EXPECT_TRUE(Says(said, "the folder that Smith.re1 was opened from or last saved to is no longer at " + cases +
                                 " but at " + moved))
          << said;
      EXPECT_TRUE(Says(said, "Nothing was written.")) << said;
    }
    EXPECT_EQ(TempFolder::Names(cases), membersNames);
    EXPECT_EQ(TempFolder::Names(moved), "Smith.re1");
    EXPECT_EQ(Contents(moved + "/Smith.re1"), "the bill");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::Names(mine), w.name);
  }
}

}  // namespace
}  // namespace qv
