// A bill opened through a link, and what a window then writes: its save,
// a Save As, a CL1 file, a document and a backup, each into the folder the
// path it was opened by names and into the bill's own folder. A link of the
// user's own (at a name beside the bill, on their desktop, or among the
// bill's folders), of the folder's owner or of the administrator is the
// user's to have opened the bill through: every write is made, the save
// into the file the link leads to (the link staying a link), and no box is
// shown. A link of a member of the team is never written through, and a
// folder another put at the path of the bill's folder is never written
// into: the box says what stands in the way and who put it there, and the
// bill is as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

const User& kOwner = kUserB;        // the bill's owner
const User& kColleague = kUserA;    // of the team, with whom the bill is shared by its group
const User& kFolderOwner = kUserC;  // the owner of the front desk's folder, outside the team
const User& kMember = kUserD;       // of the team, who may make names in the team's folders

const std::string kBill = "the bill as it was", kTemplate = "the template of the notes";
const std::string kMeanwhile = "Your changes are still in this window.";

/// What a window writes after it opened the bill.
enum class Write { kSave, kSaveAs, kCL1, kDocument, kBackup };

const char* NameOf(Write write) {
  switch (write) {
    case Write::kSave: return "the save";
    case Write::kSaveAs: return "a Save As";
    case Write::kCL1: return "a CL1 file";
    case Write::kDocument: return "a document";
    case Write::kBackup: return "a backup";
  }
  return "";
}

std::string TextOf(Write write) {
  return write == Write::kDocument ? kTemplate : std::string("the text ") + NameOf(write) + " wrote";
}

/// Where the bill stands, the path it is opened by, and what happens after
/// it was opened.
enum class Through {
  kOwnLinkBeside,         // the user's link beside the bill: Smith-l.re1 -> Smith.re1
  kOwnLinkIntoAFolder,    // the user's link beside the bill's folder: Smith-l.re1 -> proj/Smith.re1
  kOwnDesktopLink,        // the user's link on their desktop: Desktop/Smith.re1 -> ../../srv/x/cases/Smith.re1
  kOwnAbsoluteLink,       // the same, leading by the whole path
  kOwnFolderLink,         // the user's link among the bill's folders: cases -> /…/srv/x/cases
  kFolderOwnersLink,      // the front desk's owner's link in their folder
  kRootsLink,             // the administrator's link in the team's folder
  kMembersLink,           // the member's link in the team's folder, at the bill's name
  kMembersFolderLink,     // the member's link in the team's folder, among the bill's folders
  kFolderSwapped,         // opened directly; then the member moves its folder away and puts theirs at its path
  kOwnFolderLinkChanged,  // the user's link among the bill's folders, which the user then points at another folder
  kOwnDesktopLinkChanged, // the user's desktop link, which the user then points at a bill in another folder
  kOwnDesktopLinkSwapped, // the user's desktop link; then the member swaps the bill's folder as above
  kOwnDesktopLinkRemoved, // the user's desktop link; then the bill's owner removes the bill
  kOwnDesktopLinkMoved,   // the user's desktop link; then the member moves the bill away in its folder
};

struct LinkCase {
  const char* what;
  Through through;
  /// Where the save is refused, what its box says; empty where it is made.
  const char* saveRefused;
  /// Where a write into the folder of the path the bill was opened by is
  /// refused, what its box says; empty where it is made.
  const char* intoThePathsFolderRefused;
  /// Where the save is made and says so (the bill made anew where the link
  /// leads), what its notice says; empty where it says nothing.
  const char* saveSays;
};

// (In what the boxes say, "<x>" is the folder of the bill's folder, and
// "<home>" the user's home.)
const LinkCase kCases[] = {
    {"the user's link beside the bill", Through::kOwnLinkBeside, "", "", ""},
    {"the user's link beside the bill's folder", Through::kOwnLinkIntoAFolder, "", "", ""},
    {"the user's desktop link", Through::kOwnDesktopLink, "", "", ""},
    {"the user's desktop link, by the whole path", Through::kOwnAbsoluteLink, "", "", ""},
    {"the user's link among the bill's folders", Through::kOwnFolderLink, "", "", ""},
    {"the front desk owner's link", Through::kFolderOwnersLink, "", "", ""},
    {"the administrator's link", Through::kRootsLink, "", "", ""},
    {"the member's link at the bill's name", Through::kMembersLink, "Smith.re1 is a link of user 40004's",
     "", ""},
    {"the member's link among the bill's folders", Through::kMembersFolderLink,
     "cases is a link of user 40004's", "cases is a link of user 40004's", ""},
    {"the bill's folder moved away by the member, theirs put at its path", Through::kFolderSwapped,
     "the folder that Smith.re1 was opened from or last saved to is no longer at <x>/cases but at <x>/cases-old, and "
     "another folder of user 40004's stands at that path now. Nothing was written.",
     "the folder that Smith.re1 was opened from or last saved to is no longer at <x>/cases but at <x>/cases-old, and "
     "another folder of user 40004's stands at that path now. Nothing was written.",
     ""},
    {"the user's link among the bill's folders, pointed at another folder since", Through::kOwnFolderLinkChanged,
     "the folder that Smith.re1 was opened from or last saved to is no longer at <home>/cases but at <x>/cases, and "
     "that path leads to another folder now, at <x>/other. Nothing was written.",
     "the folder that Smith.re1 was opened from or last saved to is no longer at <home>/cases but at <x>/cases, and "
     "that path leads to another folder now, at <x>/other. Nothing was written.",
     ""},
    {"the user's desktop link, pointed at a bill in another folder since", Through::kOwnDesktopLinkChanged,
     "Smith.re1 is now a link that leads to a file in another folder than the one Smith.re1 was opened from or "
     "last saved to. Nothing was written.",
     "", ""},
    // (The folder the link leads to is named by where it is.)
    {"the user's desktop link, the bill's folder moved away by the member and theirs put at its path",
     Through::kOwnDesktopLinkSwapped,
     "the folder that Smith.re1 was opened from or last saved to is no longer at <x>/cases but "
     "at <x>/cases-old, and another folder of user 40004's stands at that path now. Nothing was written.",
     "", ""},
    {"the user's desktop link, the bill removed by its owner since", Through::kOwnDesktopLinkRemoved, "", "",
     "Smith.re1 was no longer at its name when you saved it: the file you opened had been removed (or replaced by "
     "another, which was then removed or moved away). Your save made it anew there."},
    {"the user's desktop link, the bill moved away in its folder by the member since", Through::kOwnDesktopLinkMoved,
     "", "",
     "Smith.re1 was no longer at its name when you saved it: it had been moved to <x>/cases/Moved.re1, which keeps "
     "what it held before. Your save made it anew there."},
};

/// words with each "<x>" and "<home>" replaced.
std::string Placed(std::string words, const std::string& x, const std::string& home) {
  for (const auto& [mark, path] : {std::pair<std::string, std::string>{"<x>", x}, {"<home>", home}})
    for (std::size_t at; (at = words.find(mark)) != std::string::npos;) words.replace(at, mark.size(), path);
  return words;
}

/// Whether the file at path holds content and was not written since it was
/// put there.
bool Unchanged(const std::string& path, const std::string& content) {
  struct stat st {};
  return Contents(path) == content && ::stat(path.c_str(), &st) == 0 && st.st_mtim.tv_sec == kLongAgo.tv_sec &&
         st.st_mtim.tv_nsec == 0;
}

/// What one write came to, as the window saw it.
struct Written {
  Write write = Write::kSave;
  std::string target;
  bool made = false;
  std::string boxes;
};

/// How many boxes the boxes listed are: each ends with a bare "\n" (a
/// "\r\n" is within a box's text).
int BoxesIn(const std::string& boxes) {
  int count = 0;
  for (std::size_t at = 0; at < boxes.size(); ++at)
    if (boxes[at] == '\n' && (at == 0 || boxes[at - 1] != '\r')) ++count;
  return count;
}

/// The separators of what a window answers.
constexpr char kField = '\x1f', kRecord = '\x1e';

std::vector<Written> WrittenIn(const std::string& answer) {
  std::vector<Written> all;
  for (std::size_t at = 0; at < answer.size();) {
    const std::size_t end = std::min(answer.find(kRecord, at), answer.size());
    const std::string record = answer.substr(at, end - at);
    std::vector<std::string> fields;
    for (std::size_t f = 0; f <= record.size();) {
      const std::size_t stop = std::min(record.find(kField, f), record.size());
      fields.push_back(record.substr(f, stop - f));
      f = stop + 1;
    }
    if (fields.size() == 4)
      all.push_back({static_cast<Write>(std::stoi(fields[0])), fields[1], fields[2] == "made", fields[3]});
    else ADD_FAILURE() << "not an answer: " << record;
    at = end + 1;
  }
  return all;
}

// For each link and each user who opens the bill through it (its owner,
// and a colleague it is shared with by its group), every write is made or
// refused as the case says, the box shown is true, and nothing but what
// was made is written anywhere.
TEST(SaveThroughLinks, AUsersOwnLinkIsWrittenThroughAndAMembersNever) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  for (const User* saver : {&kOwner, &kColleague}) {
    for (const LinkCase& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + (saver == &kOwner ? ", as the bill's owner" : ", as a colleague"));
      TempFolder dir(TempFolder::MemoryBacked());
      fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
      const std::string top = fs::canonical(dir.Path()).string();
      // The bill's folder, in a folder whose names the team may change; the
      // team's folder; the front desk's folder, its owner's; the user's home
      // and desktop, theirs alone.
      const std::string x = top + "/srv/x", cases = x + "/cases", team = top + "/team", front = top + "/front",
                        home = top + "/home", desktop = home + "/Desktop", program = top + "/program";
      FolderAs(top + "/srv", 0, 0, 0755);
      FolderAs(x, 0, kTeam, 02775);
      FolderAs(cases, 0, kTeam, 02775);
      FolderAs(x + "/other", 0, kTeam, 02775);
      FolderAs(team, 0, kTeam, 02775);
      FolderAs(front, kFolderOwner.uid, kTeam, 02775);
      FolderAs(home, saver->uid, saver->uid, 0755);
      FolderAs(desktop, saver->uid, saver->uid, 0755);
      FolderAs(program + "/Templates", 0, 0, 0755);
      ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
      PutAs(program + "/Templates/Notes.docx", kTemplate, 0, 0, 0644);
      std::string billsFolder = cases;
      if (c.through == Through::kOwnLinkIntoAFolder) {
        billsFolder = cases + "/proj";
        FolderAs(billsFolder, 0, kTeam, 02775);
      }
      PutAs(billsFolder + "/Smith.re1", kBill, kOwner.uid, kTeam, 0660);
      // The link, whose it is, what it leads to, and the path the bill is
      // opened by.
      std::string link, to = billsFolder + "/Smith.re1";
      const User* linksOwner = saver;
      bool aFolder = false;
      switch (c.through) {
        case Through::kOwnLinkBeside:
          link = cases + "/Smith-l.re1";
          to = "Smith.re1";
          break;
        case Through::kOwnLinkIntoAFolder:
          link = cases + "/Smith-l.re1";
          to = "proj/Smith.re1";
          break;
        case Through::kOwnDesktopLink:
        case Through::kOwnDesktopLinkChanged:
        case Through::kOwnDesktopLinkSwapped:
        case Through::kOwnDesktopLinkRemoved:
        case Through::kOwnDesktopLinkMoved:
          link = desktop + "/Smith.re1";
          to = "../../srv/x/cases/Smith.re1";
          break;
        case Through::kOwnAbsoluteLink: link = desktop + "/Smith.re1"; break;
        case Through::kOwnFolderLink:
        case Through::kOwnFolderLinkChanged:
          link = home + "/cases";
          to = cases;
          aFolder = true;
          break;
        case Through::kFolderOwnersLink:
          link = front + "/Smith.re1";
          to = "../srv/x/cases/Smith.re1";
          linksOwner = &kFolderOwner;
          break;
        case Through::kRootsLink:
          link = team + "/Smith.re1";
          linksOwner = &kRoot;
          break;
        case Through::kMembersLink:
          link = team + "/Smith.re1";
          linksOwner = &kMember;
          break;
        case Through::kMembersFolderLink:
          link = team + "/cases";
          to = cases;
          aFolder = true;
          linksOwner = &kMember;
          break;
        case Through::kFolderSwapped: break;
      }
      if (!link.empty()) {
        ASSERT_EQ(AsUser(*linksOwner,
                         [&] { return std::string(::symlink(to.c_str(), link.c_str()) == 0 ? "made" : "not made"); }),
                  "made");
      }
      const std::string opened = link.empty() ? billsFolder + "/Smith.re1" : aFolder ? link + "/Smith.re1" : link;
      // The folder the path names, and the bill's own as it stands once the
      // bill was opened: each written into.
      const std::string pathsFolder = fs::path(opened).parent_path().string();
      const bool swapped = c.through == Through::kFolderSwapped || c.through == Through::kOwnDesktopLinkSwapped;
      const std::string billsFolderNow = swapped ? x + "/cases-old" : billsFolder;
      // Another bill, which the user's link may come to lead to.
      const std::string anotherBill = x + "/other/Smith.re1";
      PutAs(anotherBill, "another bill", kOwner.uid, kTeam, 0660);
      const std::string bill = billsFolderNow + "/Smith.re1";
      std::vector<std::string> folders = {pathsFolder};
      if (billsFolderNow != pathsFolder) folders.push_back(billsFolderNow);
      // Each folder (by where its path leads once the bill was opened), what
      // stood in it then.
      std::vector<std::pair<std::string, std::vector<std::string>>> before;
      const std::string answer = InWindow(
          *saver,
          [&](const std::function<void()>& openedNow) {
            FakeContext fake;
            fake.context.ProgramFolder = program;
            std::optional<FileIdentity> window = AsRead(opened);
            if (!window) return std::string("not read");
            // Every file the window knew stays held, as the program holds
            // what its windows read and saved.
            std::vector<std::optional<FileIdentity>> held = {window};
            openedNow();
            std::string said;
            const auto record = [&](Write write, const std::string& target, bool made) {
              said += std::to_string(static_cast<int>(write)) + kField + target + kField + (made ? "made" : "refused") +
                      kField + Boxes(fake) + kRecord;
              fake.messages.shown.clear();
            };
            record(Write::kSave, opened, WriteTextDocument(TextOf(Write::kSave), opened, false, kMeanwhile, &window));
            held.push_back(window);
            for (std::size_t f = 0; f < folders.size(); ++f) {
              const std::string folder = folders[f], second = f == 0 ? "" : "2";
              std::optional<FileIdentity> savedAs = window;
              const std::string saveAs = folder + "/New" + second + ".re1", cl1 = folder + "/Claim" + second + ".cl1",
                                backup = folder + "/Backup" + second + ".re1";
              record(Write::kSaveAs, saveAs,
                     WriteTextDocument(TextOf(Write::kSaveAs), saveAs, false, kMeanwhile, &savedAs));
              held.push_back(savedAs);
              record(Write::kCL1, cl1, WriteTextDocument(TextOf(Write::kCL1), cl1, false, kMeanwhile));
              bool placed = false;
              if (const auto copy = CopyTemplate("Notes", "12 - Notes", folder))
                placed = PutDocumentInPlace(*copy).has_value();
              record(Write::kDocument, folder + "/12 - Notes.docx", placed);
              record(Write::kBackup, backup, WriteBackupDocument(TextOf(Write::kBackup), backup, window));
            }
            return said;
          },
          [&] {
            // What follows the opening: the bill's folder moved away and
            // the member's put at its path, or the user's link pointed at
            // another folder.
            if (c.through == Through::kOwnDesktopLinkRemoved) {
              EXPECT_EQ(AsUser(kOwner, [&] { return std::string(::unlink(bill.c_str()) == 0 ? "removed" : "not"); }),
                        "removed");
            }
            if (c.through == Through::kOwnDesktopLinkMoved) {
              EXPECT_EQ(AsUser(kMember, [&] {
                          return std::string(::rename(bill.c_str(), (cases + "/Moved.re1").c_str()) == 0 ? "moved"
                                                                                                         : "not");
                        }),
                        "moved");
            }
            if (swapped) {
              EXPECT_EQ(AsUser(kMember, [&] {
                          const bool swapped = ::rename(cases.c_str(), (x + "/cases-old").c_str()) == 0 &&
                                               ::mkdir(cases.c_str(), 0777) == 0 && ::chmod(cases.c_str(), 0777) == 0;
                          return std::string(swapped ? "swapped" : "not swapped");
                        }),
                        "swapped");
            }
            if (c.through == Through::kOwnFolderLinkChanged || c.through == Through::kOwnDesktopLinkChanged) {
              EXPECT_EQ(AsUser(*saver, [&] {
                          const std::string next = link + "-next";
                          const std::string other =
                              c.through == Through::kOwnFolderLinkChanged ? x + "/other" : anotherBill;
                          const bool pointed = ::symlink(other.c_str(), next.c_str()) == 0 &&
                                               ::rename(next.c_str(), link.c_str()) == 0;
                          return std::string(pointed ? "pointed" : "not pointed");
                        }),
                        "pointed");
            }
            for (const std::string& folder : folders) {
              std::vector<std::string> names;
              for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
              before.emplace_back(fs::canonical(folder).string(), std::move(names));
            }
          });
      const std::vector<Written> written = WrittenIn(answer);
      ASSERT_EQ(written.size(), 1 + 4 * folders.size()) << answer;
      const auto refusalOf = [&](const Written& w) -> std::string {
        if (w.write == Write::kSave) return Placed(c.saveRefused, x, home);
        if (fs::path(w.target).parent_path().string() == pathsFolder)
          return Placed(c.intoThePathsFolderRefused, x, home);
        return {};
      };
      // What each folder is to hold once the writes end.
      std::vector<std::pair<std::string, std::vector<std::string>>> after = before;
      for (const Written& w : written) {
        SCOPED_TRACE(std::string(NameOf(w.write)) + " of " + w.target);
        const std::string refusal = refusalOf(w);
        // A box says what stood in the way, and nothing else; a write that
        // was made says nothing, but that the bill was made anew where it
        // was.
        const std::string notice = w.write == Write::kSave ? Placed(c.saveSays, x, home) : std::string();
        if (refusal.empty() && notice.empty()) {
          EXPECT_TRUE(w.made) << w.boxes;
          EXPECT_EQ(w.boxes, "");
        } else if (refusal.empty()) {
          EXPECT_TRUE(w.made) << w.boxes;
          // The path it names is the bill's, where the link leads, said by
          // where it is.
          const std::string lead = "File Saved|The file was saved anew at the following path:\r\n\r\n";
          EXPECT_TRUE(w.boxes.starts_with(lead)) << w.boxes;
          const std::string shown = w.boxes.substr(lead.size(), w.boxes.find('\r', lead.size()) - lead.size());
          EXPECT_EQ(shown, bill);
          // The owner's own bill was always theirs.
          if (saver == &kOwner) {
            EXPECT_EQ(w.boxes.find("your file now"), std::string::npos) << w.boxes;
          }
          EXPECT_NE(w.boxes.find("\r\n\r\n" + notice + " Now "), std::string::npos) << w.boxes;
          EXPECT_EQ(BoxesIn(w.boxes), 1) << w.boxes;
        } else {
          EXPECT_FALSE(w.made);
          EXPECT_TRUE(w.boxes.starts_with(w.write == Write::kDocument ? "Word Export|" : "File Not Saved|"))
              << w.boxes;
          EXPECT_TRUE(Says(w.boxes, refusal)) << w.boxes;
          EXPECT_EQ(BoxesIn(w.boxes), 1) << w.boxes;
          if (w.write != Write::kDocument && w.write != Write::kBackup) {
            EXPECT_NE(w.boxes.find(kMeanwhile), std::string::npos) << w.boxes;
          }
        }
        // Nor does any box say the bill's folder moved where it did not.
        if (refusal.find("is no longer at") == std::string::npos) {
          EXPECT_EQ(w.boxes.find("is no longer at"), std::string::npos) << w.boxes;
        }
        if (w.write == Write::kSave) {
          // Through the link, the file it leads to holds the save, and the
          // link stays a link; refused, the bill is as it was.
          if (w.made) {
            EXPECT_EQ(Contents(bill), TextOf(Write::kSave));
            EXPECT_EQ(Contents(opened), TextOf(Write::kSave));
            if (c.through == Through::kOwnDesktopLinkMoved) {
              EXPECT_TRUE(Unchanged(cases + "/Moved.re1", kBill));
            }
            // (The bill made anew where it was removed or moved from.)
            for (auto& [folder, names] : after)
              if (folder == fs::canonical(billsFolderNow).string() &&
                  std::find(names.begin(), names.end(), "Smith.re1") == names.end())
                names.push_back("Smith.re1");
          } else {
            EXPECT_TRUE(Unchanged(bill, kBill)) << Contents(bill);
          }
          EXPECT_TRUE(Unchanged(anotherBill, "another bill")) << Contents(anotherBill);
          if (!link.empty()) {
            EXPECT_TRUE(fs::is_symlink(link));
          }
          continue;
        }
        if (!w.made) continue;
        EXPECT_EQ(Contents(w.target), TextOf(w.write));
        struct stat st {};
        ASSERT_EQ(::lstat(w.target.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, saver->uid);
        const std::string where = fs::canonical(fs::path(w.target).parent_path()).string(),
                          name = fs::path(w.target).filename().string();
        for (auto& [folder, names] : after)
          if (folder == where && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
      // Nothing else was made, nor left, in any folder written into.
      for (auto& [folder, names] : after) {
        std::vector<std::string> now;
        for (const auto& entry : fs::directory_iterator(folder)) now.push_back(entry.path().filename().string());
        std::sort(now.begin(), now.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(now, names) << folder;
      }
    }
  }
}

}  // namespace
}  // namespace qv
