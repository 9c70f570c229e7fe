// What a save promises, checked at every step of every save: a save of a
// team's bill is cut short (the process ends, as in a crash) at each step
// it passes through, by each member of the team, in each kind of folder a
// team keeps its bills in; then each member saves the bill in turn. At the
// moment it is cut short the bill holds a whole content, or its safety
// copy (a file of its own) holds the earlier one whole; a save reported as
// made leaves the bill holding exactly that save's content, one refused
// leaves it as it was and names what stands in the way; the owner and the
// administrator can always save afterwards, and so can a colleague who may
// write the bill, except where the folder keeps them from clearing what
// the cut-short save left; and what it left is cleared by the next save
// that may clear it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "services/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"
#include "support/UserSpaceFat.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

enum class FolderKind {
  kOwnersOwn,    // drwxr-xr-x owner: the colleague may write the bill, not the folder
  kTeams,        // drwxrwsr-x root:team
  kTeamsSticky,  // drwxrwsr-t root:team: only a file's owner removes it
  kUserSpaceFat  // FAT through fusefat: the mount gives every file the same owner
};

enum class Sharing {
  kGroup,      // the bill team 0664
  kAccessList  // the bill team 0640, its access list granting the colleague
};

struct Member {
  const char* name;
  const User* user;
  char letter;  // the mark of this member's texts
};

const Member kOwner{"the owner", &kUserB, 'O'};
const Member kColleague{"a colleague", &kUserA, 'C'};
const Member kAdministrator{"the administrator", &kRoot, 'R'};

const std::string kOld(3000, 'o');

/// The text a member's save writes: the member and what it is, shorter
/// than the bill's earlier text, so that a save written where the bill
/// stands leaves it torn until it is cut.
std::string TextOf(const Member& member, const char* what) {
  std::string text = std::string(member.name) + " " + what + " ";
  text.resize(2000, member.letter);
  return text;
}

/// Where a save is cut short: at the how-manyth step of the test seam it
/// passes through; where halfWay, that step (a write) fails half way
/// through and the save is cut short at its next step.
struct Cut {
  std::size_t at;
  bool halfWay;
};

std::string Boxes(const FakeContext& fake) {
  std::string all;
  for (const auto& m : fake.messages.shown) all += m.title + "|" + m.text + "\n";
  return all;
}

std::string Refused(const std::string& path, int number, const std::string& why) {
  return "File Not Saved|There was a problem writing to the following path:\r\n\r\n" + path +
         "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(number) + " - " +
         std::generic_category().message(number) + ": " + why + "\n";
}

/// What a file holds, said shortly: "the earlier text", the text of a
/// member's save, "nothing", or so many bytes of another text.
std::string What(const std::string& content) {
  if (content == kOld) return "the earlier text";
  if (content.empty()) return "nothing";
  if (content == "<none>") return "no file";
  for (const Member* m : {&kOwner, &kColleague, &kAdministrator})
    for (const char* what : {"cut short", "next", "after", "again"})
      if (content == TextOf(*m, what)) return std::string(m->name) + "'s text (" + what + ")";
  return "a torn text of " + std::to_string(content.size()) + " bytes";
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

class SavePromise : public ::testing::TestWithParam<std::tuple<FolderKind, Sharing>> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    kind_ = std::get<0>(GetParam());
    sharing_ = std::get<1>(GetParam());
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    folder_ = dir_ / "bills";
    fs::create_directory(folder_);
    const bool made = kind_ == FolderKind::kOwnersOwn || kind_ == FolderKind::kUserSpaceFat
                          ? ::chown(folder_.c_str(), kB, kB) == 0 && ::chmod(folder_.c_str(), 0755) == 0
                          : ::chown(folder_.c_str(), 0, kTeam) == 0 &&
                                ::chmod(folder_.c_str(), kind_ == FolderKind::kTeams ? 02775 : 03775) == 0;
    ASSERT_TRUE(made) << "the folder could not be made";
    bill_ = folder_ + "/Smith.re1";
    copy_ = bill_ + "a";
    if (sharing_ == Sharing::kAccessList) {
      MakeBill();
      const std::string list = AccessList(
          {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 4, kNobody}, {kMask, 6, kNobody}, {kOther, 0, kNobody}});
      if (::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << folder_ << " keeps no access lists";
    }
  }

  /// The members of the team. On FAT through fusefat the mount gives every
  /// file its user, group and bits, and the file system lets anyone do
  /// anything: each member's save is the owner's.
  std::vector<const Member*> Members() const {
    if (kind_ == FolderKind::kUserSpaceFat) return {&kOwner};
    return {&kOwner, &kColleague, &kAdministrator};
  }

  /// The folder emptied, and the bill made anew as the team keeps it,
  /// holding kOld.
  void MakeBill() {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    TempFolder::Put(bill_, kOld);
    if (kind_ == FolderKind::kUserSpaceFat) {
      // As the owner's own new files are made, which the mount gives
      // every file.
      ASSERT_EQ(::chown(bill_.c_str(), kB, kB), 0);
      ASSERT_EQ(::chmod(bill_.c_str(), 0644), 0);
      return;
    }
    ASSERT_EQ(::chown(bill_.c_str(), kB, kTeam), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), sharing_ == Sharing::kGroup ? 0664 : 0640), 0);
    if (sharing_ == Sharing::kAccessList) {
      const std::string list = AccessList(
          {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 4, kNobody}, {kMask, 6, kNobody}, {kOther, 0, kNobody}});
      ASSERT_EQ(::setxattr(bill_.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
    }
  }

  /// Installs the test seam of a save in this process (a child): hook
  /// first, and then, on FAT, the answers of fusefat.
  void Seam(FileFaultHook hook, std::optional<UserSpaceFat>& fat) const {
    if (kind_ == FolderKind::kUserSpaceFat) fat.emplace(std::move(hook));
    else SetFileFaultHook(std::move(hook));
  }

  /// The steps of the test seam that a whole save by member passes through
  /// from the bill as MakeBill leaves it, a line each: the step and the
  /// path it works for, without the folder.
  std::vector<std::string> StepsOf(const Member& member) {
    MakeBill();
    const std::string steps = AsUser(*member.user, [&] {
      std::string steps;
      std::optional<UserSpaceFat> fat;
      Seam([&](std::string_view step, const std::string& path) {
        steps += std::string(step) + " " + fs::path(path).filename().string() + "\n";
        return 0;
      }, fat);
      FakeContext fake;
      WriteTextDocument(TextOf(member, "cut short"), bill_, false);
      return steps;
    });
    std::vector<std::string> lines;
    std::istringstream in(steps);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  /// Cuts member's save short where cut says: true where the process ended
  /// there.
  bool CutShort(const Member& member, Cut cut) {
    const ChildRun run = InChild([&] {
      if (!Become(*member.user)) return std::string("could not become the user");
      std::size_t calls = 0;
      bool failed = false;
      std::optional<UserSpaceFat> fat;
      Seam([&](std::string_view, const std::string&) {
        if (failed) ::raise(SIGKILL);
        if (calls++ != cut.at) return 0;
        if (!cut.halfWay) ::raise(SIGKILL);
        failed = true;
        return EIO;
      }, fat);
      FakeContext fake;
      WriteTextDocument(TextOf(member, "cut short"), bill_, false);
      // A save refused after its write failed half way, cut short as it
      // ends.
      if (failed) ::raise(SIGKILL);
      return std::string("not cut short");
    });
    return run.finished && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
  }

  /// Saves text as member: the boxes shown, and "saved" where it was.
  std::string Save(const Member& member, const std::string& text) const {
    return AsUser(*member.user, [&] {
      std::optional<UserSpaceFat> fat;
      Seam(nullptr, fat);
      FakeContext fake;
      const bool saved = WriteTextDocument(text, bill_, false);
      return Boxes(fake) + (saved ? "saved" : "");
    });
  }

  /// The box of a colleague's save that the folder refuses, where it was
  /// refused; empty where it may go through. secondName: the cut-short
  /// save left a second name of the bill at its copy's name.
  std::string RefusalOf(const Member& saver, bool secondName) const {
    if (&saver != &kColleague) return {};
    if (kind_ == FolderKind::kOwnersOwn)
      return Refused(folder_, EACCES,
                     "a save makes its new file and the safety copy beside the file, in its folder, and this folder "
                     "does not let you make files there. Please ask the folder's owner to let you, or save the "
                     "file in another folder.");
    if (kind_ == FolderKind::kTeamsSticky && secondName)
      return Refused(copy_, EPERM,
                     "Smith.re1a is the safety copy of Smith.re1, and a save of Smith.re1 that was cut short left it "
                     "as a second name of Smith.re1, which this folder lets only its owner, user 40002, or an "
                     "administrator remove. Smith.re1 itself is whole and untouched. Please ask user 40002 or an "
                     "administrator to save Smith.re1 or to remove Smith.re1a, then save again.");
    return {};
  }

  /// What the folder holds, as a save that follows sees it: each file by
  /// its name (a temporary file's without its process, machine and
  /// number), access, content and whether it is the bill itself.
  std::string FolderState() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (const auto at = name.find('@'); at != std::string::npos) {
        const auto process = name.rfind('.', at);
        name = name.substr(0, process) + ".<writer>.tmp";
      }
      const std::string path = entry.path().string();
      files.push_back(name + " " + Access(path) + " " + std::to_string(std::hash<std::string>{}(Contents(path))) +
                      (path != bill_ && SameFile(path, bill_) ? " the bill" : ""));
    }
    std::sort(files.begin(), files.end());
    std::string state;
    for (const auto& f : files) state += f + "\n";
    return state;
  }

  FolderKind kind_{};
  Sharing sharing_{};
  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string folder_, bill_, copy_;
};

TEST_P(SavePromise, HoldsAtEveryStepOfASaveCutShort) {
  const auto members = Members();
  const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
  for (const Member* cutShort : members) {
    const std::vector<std::string> steps = StepsOf(*cutShort);
    ASSERT_FALSE(steps.empty());
    // What the folder holds after the save is cut short, where each member
    // has saved after it already: many steps leave the same.
    std::set<std::string> followed;
    // The first row that fails for a member's save cut short is shown, and
    // the next member's are tried.
    bool failed = false;
    for (std::size_t at = 0; at < steps.size() && !failed; ++at) {
      for (const bool halfWay : {false, true}) {
        if (failed || (halfWay && !steps[at].starts_with("write "))) continue;
        const std::string where = std::string(cutShort->name) + "'s save cut short at step " + std::to_string(at + 1) +
                                  " of " + std::to_string(steps.size()) + " (" + steps[at] +
                                  (halfWay ? ", half way through" : "") + ")";
        SCOPED_TRACE(where);
        const int before = failures();
        MakeBill();
        const std::string access = Access(bill_);
        ASSERT_TRUE(CutShort(*cutShort, {at, halfWay})) << "the save was not cut short";

        // 1. The bill whole, or the earlier content whole in a copy of its
        // own.
        const std::string now = Contents(bill_);
        const bool secondName = SameFile(bill_, copy_);
        if (now != kOld && now != TextOf(*cutShort, "cut short")) {
          EXPECT_FALSE(secondName) << "the safety copy is the bill itself";
          EXPECT_EQ(What(Contents(copy_)), What(kOld)) << "the bill holds " << What(now) << ", and its copy";
        }
        EXPECT_EQ(Access(bill_), access);
        failed = failures() != before;
        if (failed || !followed.insert(FolderState()).second) continue;

        for (const Member* next : members) {
          SCOPED_TRACE("then " + std::string(next->name) + " saves");
          if (next != members.front()) {
            MakeBill();
            ASSERT_TRUE(CutShort(*cutShort, {at, halfWay})) << "the save was not cut short";
          }
          // 2. and 3. The next save is made and holds its content, or is
          // refused, saying why, and leaves the bill as it was.
          const std::string text = TextOf(*next, "next");
          const std::string refusal = RefusalOf(*next, secondName);
          EXPECT_EQ(Save(*next, text), refusal.empty() ? "saved" : refusal);
          EXPECT_EQ(What(Contents(bill_)), What(refusal.empty() ? text : now));
          EXPECT_EQ(Access(bill_), access);

          // The owner can save, and then the member whose save was cut
          // short, which clears what it left.
          const std::string owners = TextOf(kOwner, "after");
          EXPECT_EQ(Save(kOwner, owners), "saved");
          EXPECT_EQ(What(Contents(bill_)), What(owners));
          if (RefusalOf(*cutShort, false).empty()) {
            const std::string again = TextOf(*cutShort, "again");
            EXPECT_EQ(Save(*cutShort, again), "saved");
            EXPECT_EQ(What(Contents(bill_)), What(again));
          }
          EXPECT_EQ(Access(bill_), access);
          EXPECT_EQ(TempFolder::Names(folder_), "Smith.re1");
          failed = failures() != before;
          if (failed) break;
        }
      }
    }
  }
}

std::string NameOf(const ::testing::TestParamInfo<SavePromise::ParamType>& info) {
  const FolderKind kind = std::get<0>(info.param);
  const char* folder = kind == FolderKind::kOwnersOwn    ? "InTheOwnersFolder"
                       : kind == FolderKind::kTeams      ? "InATeamsFolder"
                       : kind == FolderKind::kTeamsSticky ? "InATeamsStickyFolder"
                                                          : "OnUserSpaceFat";
  if (kind == FolderKind::kUserSpaceFat) return folder;
  return std::string(folder) + (std::get<1>(info.param) == Sharing::kGroup ? "SharedByGroup" : "SharedByAccessList");
}

INSTANTIATE_TEST_SUITE_P(Folders, SavePromise,
                         ::testing::Values(std::tuple(FolderKind::kOwnersOwn, Sharing::kGroup),
                                           std::tuple(FolderKind::kOwnersOwn, Sharing::kAccessList),
                                           std::tuple(FolderKind::kTeams, Sharing::kGroup),
                                           std::tuple(FolderKind::kTeams, Sharing::kAccessList),
                                           std::tuple(FolderKind::kTeamsSticky, Sharing::kGroup),
                                           std::tuple(FolderKind::kTeamsSticky, Sharing::kAccessList),
                                           std::tuple(FolderKind::kUserSpaceFat, Sharing::kGroup)),
                         NameOf);

}  // namespace
}  // namespace qv
