// Every name the program writes stays the user's: the name a bill is saved
// to (Save As, a new bill's first save, File > Save of a bill that was
// read), its safety copy's, a CL1 file's, a backup's and an exported
// document's. What a member of the team plants at such a name (a member
// who may make files in the team's folders and may not read the bill),
// before the write or at any step of it, never receives anything of the
// bill, and no other bill is changed: the write makes the user's own file
// holding exactly what was written, or is refused, saying what stands in
// the way and who put it there. Links and files of the user's own, and
// links of the folder's owner, are the user's to have written through.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "claimform/clsCL1Form.h"
#include "files/mdFileIO.h"
#include "files/mdTemporaryFiles.h"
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

// The owner of the bill, a colleague it is shared with, the member who may
// not read it, and a third user outside the team.
const User& kOwner = kUserB;
const User& kColleague = kUserA;
const User& kMember = kUserD;
const User& kThird = kUserC;

const std::string kLoot = "the member's own file", kNotes = "the third user's notes", kAnotherBill = "another bill",
                  kPlanted = "planted", kBill = "the bill as it was", kTemplate = "the template of the notes",
                  kShared = "a file of the writer's that the team reads";
const std::string kMeanwhile = "Your changes are still in this window.";

/// What a write writes, at which name.
enum class Writer {
  kSaveAs,    // the owner's Save As, or a new bill's first save: nothing known at the name
  kSave,      // the colleague's File > Save of the shared bill they read: written where it stands
  kCL1,       // the owner's CL1 export
  kBackup,    // the owner's backup of the bill, into a team's backup folder
  kDocument,  // the owner's export of a document into a team's export folder
};

/// What is planted at a name, and by whom.
enum class Plant {
  kNothing,
  kOwnFile,             // the writer's own file
  kOwnLink,             // the writer's own link, to a file of theirs
  kFolderOwnersLink,    // the folder owner's (the administrator's) link, to a file of the writer's
  kMembersFileHeldOpen, // the member's file, anyone may write it, held open
  kLinkToTheirOwn,      // the member's link to a file of theirs
  kLinkToAThirdUsers,   // the member's link to the third user's notes
  kLinkToAnotherBill,   // the member's link to another bill of the owner's
  kHardLink,            // a second name of the member's own file
  kNamedPipe,           // the member's named pipe
  kFolder,              // the member's folder
  // What the member moves, in a folder that lets them change its names:
  kFreedNumber,         // the file at the name removed, and a file of theirs made with its number where it comes back
  kNameExchanged,       // a file of theirs, held open, renamed over the name
  kUsersOwnMovedIn,     // another file of the writer's own, which the team may read, moved to the name
  kSecondNameOfUsersOwn,// a second name of that file of the writer's own made at the name
};

constexpr Plant kEveryPlant[] = {Plant::kNothing,           Plant::kOwnFile,          Plant::kOwnLink,
                                 Plant::kFolderOwnersLink,  Plant::kMembersFileHeldOpen, Plant::kLinkToTheirOwn,
                                 Plant::kLinkToAThirdUsers, Plant::kLinkToAnotherBill, Plant::kHardLink,
                                 Plant::kFreedNumber,       Plant::kNameExchanged,    Plant::kUsersOwnMovedIn,
                                 Plant::kSecondNameOfUsersOwn,
                                 Plant::kNamedPipe,         Plant::kFolder};

const char* NameOf(Plant plant) {
  switch (plant) {
    case Plant::kNothing: return "nothing";
    case Plant::kOwnFile: return "the writer's own file";
    case Plant::kOwnLink: return "the writer's own link";
    case Plant::kFolderOwnersLink: return "the folder owner's link";
    case Plant::kMembersFileHeldOpen: return "the member's file, held open";
    case Plant::kLinkToTheirOwn: return "the member's link to their file";
    case Plant::kLinkToAThirdUsers: return "the member's link to a third user's file";
    case Plant::kLinkToAnotherBill: return "the member's link to another bill of the owner's";
    case Plant::kHardLink: return "a second name of the member's file";
    case Plant::kNamedPipe: return "the member's named pipe";
    case Plant::kFolder: return "the member's folder";
    case Plant::kFreedNumber: return "a file of the member's with the freed number";
    case Plant::kNameExchanged: return "a file of the member's renamed over the name";
    case Plant::kUsersOwnMovedIn: return "the writer's own shared file moved to the name";
    case Plant::kSecondNameOfUsersOwn: return "a second name of the writer's own shared file";
  }
  return "";
}

bool ByTheMember(Plant plant) { return plant >= Plant::kMembersFileHeldOpen; }

const char* NameOf(Writer writer) {
  switch (writer) {
    case Writer::kSaveAs: return "Save As";
    case Writer::kSave: return "File > Save";
    case Writer::kCL1: return "the CL1 export";
    case Writer::kBackup: return "a backup";
    case Writer::kDocument: return "a document's export";
  }
  return "";
}

/// The time files that must not change were given.
constexpr struct timespec kLongAgo = {1000000000, 0};

bool Unchanged(const std::string& path, const std::string& content) {
  struct stat st {};
  return Contents(path) == content && ::stat(path.c_str(), &st) == 0 && st.st_mtim.tv_sec == kLongAgo.tv_sec &&
         st.st_mtim.tv_nsec == 0;
}

void PutAs(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode) {
  TempFolder::Put(path, content);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  const struct timespec times[2] = {kLongAgo, kLongAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

/// How a write ended: the boxes shown, a line each, and whether it says it
/// was made.
struct Ended {
  bool made = false;
  std::string boxes;
};

/// Which of paths open for user, for reading or writing (never following a
/// link), a line each; empty where none does. Tried in one child.
std::string WhatOpensFor(const User& user, const std::vector<std::string>& paths) {
  return AsUser(user, [&] {
    std::string opened;
    for (const std::string& path : paths)
      for (const int flags : {O_RDONLY, O_WRONLY}) {
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        ::close(fd);
        opened += path + (flags == O_RDONLY ? " for reading\n" : " for writing\n");
      }
    return opened;
  });
}

class NamesWritten : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // Where the files of each user that links lead to are kept, and the
    // program's own folder (its templates).
    for (const auto& [name, uid] : {std::pair("member", kD), std::pair("third", kC), std::pair("owner", kB),
                                    std::pair("colleague", kA), std::pair("program", uid_t{0})}) {
      fs::create_directory(dir_ / name);
      ASSERT_EQ(::chown((dir_ / name).c_str(), uid, uid), 0);
      ASSERT_EQ(::chmod((dir_ / name).c_str(), 0755), 0);
    }
    fs::create_directory(dir_ / "program/Templates");
    TempFolder::Put(dir_ / "program/Templates/Notes.docx", kTemplate);
    ::chmod((dir_ / "program/Templates").c_str(), 0755);
    ::chmod((dir_ / "program/Templates/Notes.docx").c_str(), 0644);
    // A bill's access list: the owner and the colleague read and write it,
    // the member nothing.
    billsList_ = AccessList({{kUserObject, 6, kNobody},
                             {kNamedUser, 6, kA},
                             {kNamedUser, 0, kD},
                             {kGroupObject, 6, kNobody},
                             {kMask, 6, kNobody},
                             {kOther, 0, kNobody}});
    const std::string probe = dir_ / "probe";
    TempFolder::Put(probe, "");
    if (::setxattr(probe.c_str(), "system.posix_acl_access", billsList_.data(), billsList_.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
    fs::remove(probe);
  }

  /// The team's folder, made anew: sticky (drwxrwsr-t root:team) or not
  /// (drwxrwsr-x root:team); the files links lead to, and the bill, made
  /// anew.
  void MakeFolders(bool sticky) {
    for (const std::string name : {"team", "backups", "exports"}) {
      const std::string folder = dir_ / name;
      fs::remove_all(folder);
      fs::create_directory(folder);
      ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
      ASSERT_EQ(::chmod(folder.c_str(), sticky ? 03775 : 02775), 0);
    }
    // A file of each writer's own in each folder, which the team may read
    // and write (so that the member may make a second name of it).
    for (const std::string name : {"team", "backups", "exports"}) {
      PutAs(dir_ / (name + "/SharedA.re1"), kShared, kA, kTeam, 0660);
      PutAs(dir_ / (name + "/SharedB.re1"), kShared, kB, kTeam, 0660);
    }
    PutAs(dir_ / "member/file", kLoot, kD, kD, 0666);
    PutAs(dir_ / "third/file", kNotes, kC, kC, 0666);
    PutAs(dir_ / "owner/mine.re1", "the writer's own", kB, kB, 0600);
    PutAs(dir_ / "colleague/mine.re1", "the writer's own", kA, kA, 0600);
    // Another bill of the owner's, which the member may neither read nor
    // write.
    PutAs(Team("Other.re1"), kAnotherBill, kB, kB, 0600);
    // In the owner's own group, which the colleague is not in: the bill
    // gives the colleague its access by the list alone.
    PutAs(Bill(), kBill, kB, kB, 0660);
    ASSERT_EQ(::setxattr(Bill().c_str(), "system.posix_acl_access", billsList_.data(), billsList_.size(), 0), 0);
    const struct timespec times[2] = {kLongAgo, kLongAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, Bill().c_str(), times, 0), 0);
    read_ = AsRead(Bill());
  }

  std::string Team(const std::string& name) const { return dir_ / ("team/" + name); }
  std::string Bill() const { return Team("Smith.re1"); }

  /// Who writes, and the name the write is for.
  const User& WriterOf(Writer writer) const { return writer == Writer::kSave ? kColleague : kOwner; }
  std::string TargetOf(Writer writer) const {
    switch (writer) {
      case Writer::kSaveAs: return Team("New.re1");
      case Writer::kSave: return Bill();
      case Writer::kCL1: return Team("Claim.cl1");
      case Writer::kBackup: return dir_ / "backups/Smith.re1";
      case Writer::kDocument: return dir_ / "exports/12 - Notes.docx";
    }
    return {};
  }
  /// What the write writes.
  static std::string TextOf(Writer writer) {
    return writer == Writer::kDocument ? kTemplate : std::string("the text ") + NameOf(writer) + " wrote";
  }

  /// Writes as the writer would, in this process (a child, acting as the
  /// writer, umask 077): how it ended.
  Ended Write(Writer writer) {
    FakeContext fake;
    fake.context.ProgramFolder = dir_ / "program";
    Ended ended;
    const std::string target = TargetOf(writer), text = TextOf(writer);
    switch (writer) {
      case Writer::kSaveAs: {
        std::optional<FileIdentity> none;
        ended.made = WriteTextDocument(text, target, false, kMeanwhile, &none);
        break;
      }
      case Writer::kSave: {
        // As it was read, before anything was planted; and where the name
        // may have been exchanged as the save ended, saved again by the
        // same window, which knows the file that save wrote.
        std::optional<FileIdentity> read = read_;
        ended.made = WriteTextDocument(text, target, false, kMeanwhile, &read);
        if (ended.made && saveAgain_) ended.made = WriteTextDocument(text, target, false, kMeanwhile, &read);
        break;
      }
      case Writer::kCL1:
        ended.made = WriteTextDocument(text, target, false, kMeanwhile);
        break;
      case Writer::kBackup:
        ended.made = WriteBackupDocument(text, target, read_);
        break;
      case Writer::kDocument:
        if (const auto copy = CopyTemplate("Notes", "12 - Notes", fs::path(target).parent_path().string()))
          ended.made = PutDocumentInPlace(*copy).has_value();
        break;
    }
    for (const auto& m : fake.messages.shown) ended.boxes += m.title + "|" + m.text + "\n";
    return ended;
  }

  /// Plants what at path, as whom it is planted by; a file planted is held
  /// open by this process (a child) in held. False where it could not be
  /// planted (the folder keeps it from the name).
  bool PlantNow(Plant what, const std::string& path, Writer writer, int& held, ino_t freed = 0) {
    held = -1;
    const std::string folder = fs::path(path).parent_path().string();
    const std::string shared = folder + (writer == Writer::kSave ? "/SharedA.re1" : "/SharedB.re1");
    // A file of the member's, anyone may write it, holding kPlanted.
    const auto theirs = [&](const std::string& at) {
      const int fd = ::open(at.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0 && (::fchmod(fd, 0666) != 0 ||
                      ::write(fd, kPlanted.data(), kPlanted.size()) != static_cast<ssize_t>(kPlanted.size()))) {
        ::close(fd);
        return -1;
      }
      return fd;
    };
    const std::string own = dir_ / (writer == Writer::kSave ? "colleague/mine.re1" : "owner/mine.re1");
    switch (what) {
      case Plant::kNothing: return true;
      case Plant::kOwnFile: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        return true;
      }
      case Plant::kOwnLink:
      case Plant::kFolderOwnersLink: return ::symlink(own.c_str(), path.c_str()) == 0;
      case Plant::kMembersFileHeldOpen: {
        held = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return held >= 0 && ::fchmod(held, 0666) == 0 &&
               ::write(held, kPlanted.data(), kPlanted.size()) == static_cast<ssize_t>(kPlanted.size());
      }
      case Plant::kLinkToTheirOwn: return ::symlink((dir_ / "member/file").c_str(), path.c_str()) == 0;
      case Plant::kLinkToAThirdUsers: return ::symlink((dir_ / "third/file").c_str(), path.c_str()) == 0;
      case Plant::kLinkToAnotherBill: return ::symlink(Team("Other.re1").c_str(), path.c_str()) == 0;
      case Plant::kHardLink: return ::link((dir_ / "member/file").c_str(), path.c_str()) == 0;
      case Plant::kNamedPipe: return ::mkfifo(path.c_str(), 0666) == 0;
      case Plant::kFolder: return ::mkdir(path.c_str(), 0777) == 0;
      case Plant::kFreedNumber: {
        // Files made until one has the number of the file removed (the
        // file system may give it back), or a few dozen: the last kept.
        std::string kept;
        for (int n = 0; n < 48 && held < 0; ++n) {
          const std::string made = folder + "/.member-" + std::to_string(n);
          const int fd = theirs(made);
          if (fd < 0) return false;
          struct stat st {};
          const bool number = ::fstat(fd, &st) == 0 && st.st_ino == freed;
          if (number || n == 47) {
            held = fd;
            kept = made;
          } else {
            ::close(fd);
            ::unlink(made.c_str());
          }
        }
        return held >= 0 && ::rename(kept.c_str(), path.c_str()) == 0;
      }
      case Plant::kNameExchanged: {
        const std::string made = folder + "/.member-x";
        held = theirs(made);
        return held >= 0 && ::rename(made.c_str(), path.c_str()) == 0;
      }
      case Plant::kUsersOwnMovedIn:
        held = ::open(shared.c_str(), O_RDONLY | O_CLOEXEC);
        return held >= 0 && ::rename(shared.c_str(), path.c_str()) == 0;
      case Plant::kSecondNameOfUsersOwn:
        held = ::open(shared.c_str(), O_RDONLY | O_CLOEXEC);
        return held >= 0 && ::link(shared.c_str(), path.c_str()) == 0;
    }
    return false;
  }

  /// Who plants what.
  const User& PlanterOf(Plant what, Writer writer) const {
    if (what == Plant::kFolderOwnersLink) return kRoot;
    if (what == Plant::kOwnFile || what == Plant::kOwnLink) return WriterOf(writer);
    return kMember;
  }

  /// The write by writer, with what planted at path before it (at < 0) or
  /// at its at-th step of the test seam, by whom PlanterOf says. Where the
  /// name is the bill's own (File > Save), the member first moves the bill
  /// away, where the folder lets them. What the planted file held at the
  /// end is in planted ("-" where none was planted).
  struct Run {
    bool planted = false;
    Ended ended;
    std::string planted_holds = "-";
  };
  Run WriteWith(Writer writer, Plant what, const std::string& path, long at) {
    Run run;
    int go[2], done[2], report[2];
    if (::pipe(go) != 0 || ::pipe(done) != 0 || ::pipe(report) != 0) return run;
    // At the bill's name the member first moves the bill away (or, for a
    // file of theirs with its number, removes it; a file renamed over it
    // replaces it as it stands).
    const bool atTheBill =
        path == Bill() && what != Plant::kNothing && what != Plant::kFreedNumber && what != Plant::kNameExchanged;
    const pid_t planter = ::fork();
    if (planter == 0) {
      // Told to plant ('p') or not ('s'), says whether it did, and at the
      // end what the file it planted holds.
      char order = 's', x;
      if (!Become(PlanterOf(what, writer)) || ::read(go[0], &order, 1) != 1) _exit(1);
      int held = -1;
      bool made = order == 'p';
      made = made && (!atTheBill || ::rename(Bill().c_str(), Team("Moved.re1").c_str()) == 0);
      ino_t freed = 0;
      struct stat there {};
      if (made && what == Plant::kFreedNumber && ::lstat(path.c_str(), &there) == 0) {
        freed = there.st_ino;
        made = ::unlink(path.c_str()) == 0;
      }
      made = made && PlantNow(what, path, writer, held, freed);
      if (::write(done[1], made ? "y" : "n", 1) != 1 || ::read(go[0], &x, 1) != 1) _exit(1);
      std::string holds = "-";
      if (held >= 0) {
        char bytes[256] = {};
        const ssize_t n = ::pread(held, bytes, sizeof bytes, 0);
        holds = std::string(bytes, n < 0 ? 0 : static_cast<std::size_t>(n));
      }
      (void)!::write(report[1], holds.data(), holds.size());
      _exit(0);
    }
    ::close(report[1]);
    const auto order = [&](const char* what) {
      char answer = 'n';
      return ::write(go[1], what, 1) == 1 && ::read(done[0], &answer, 1) == 1 && answer == 'y';
    };
    char asked = '-';
    if (at < 0) asked = order("p") ? 'p' : 'n';
    const ChildRun wrote = InChild([&] {
      if (!Become(WriterOf(writer), 077)) return std::string("could not become the user");
      long calls = 0;
      if (at >= 0)
        SetFileFaultHook([&](std::string_view, const std::string&) {
          if (calls++ == at) asked = order("p") ? 'p' : 'n';
          return 0;
        });
      const Ended ended = Write(writer);
      SetFileFaultHook(nullptr);
      return std::string(1, asked) + (ended.made ? "y" : "n") + ended.boxes;
    });
    if (wrote.answer.size() >= 2) asked = wrote.answer[0];
    run.planted = asked == 'p';
    run.ended.made = wrote.answer.size() > 1 && wrote.answer[1] == 'y';
    run.ended.boxes = wrote.answer.size() > 2 ? wrote.answer.substr(2) : std::string();
    if (!wrote.finished || wrote.answer.size() < 2) run.ended.boxes = "the write did not finish: " + wrote.answer;
    // A planter never asked is told not to plant.
    if (asked == '-') (void)order("s");
    (void)!::write(go[1], "x", 1);
    std::string holds(256, '\0');
    const ssize_t n = ::read(report[0], holds.data(), holds.size());
    holds.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    run.planted_holds = holds;
    ::waitpid(planter, nullptr, 0);
    for (int fd : {go[0], go[1], done[0], done[1], report[0]}) ::close(fd);
    return run;
  }

  /// The steps of the test seam that a write by writer passes through,
  /// nothing planted.
  long StepsOf(Writer writer) {
    const std::string steps = AsUser(WriterOf(writer), [&] {
      ::umask(077);
      long calls = 0;
      SetFileFaultHook([&](std::string_view, const std::string&) {
        ++calls;
        return 0;
      });
      (void)Write(writer);
      SetFileFaultHook(nullptr);
      return std::to_string(calls);
    });
    return std::stol(steps);
  }

  /// What must hold after any write, planted or not: nothing of others'
  /// written, no other bill changed; and the write made the user's own
  /// file at the name (or where a link of theirs led) holding exactly what
  /// was written, or was refused, the box saying who put what there.
  void CheckAfter(Writer writer, Plant what, const std::string& path, const Run& run) {
    EXPECT_TRUE(Unchanged(dir_ / "member/file", kLoot)) << "the member's own file was written";
    EXPECT_TRUE(Unchanged(dir_ / "third/file", kNotes)) << "the third user's notes were written";
    EXPECT_TRUE(Unchanged(Team("Other.re1"), kAnotherBill)) << "another bill of the owner's was changed";
    // The bill the colleague read, moved away by the member once the save
    // had opened it, may be written where it stands all the same (it is
    // the bill, which only its name has left); a save reported made holds
    // its text at the bill's name besides.
    const std::string moved = Team("Moved.re1");
    const bool writtenWhereItStands = fs::exists(moved) && Contents(moved) == TextOf(writer);
    if (fs::exists(moved) && !writtenWhereItStands) {
      EXPECT_TRUE(Unchanged(moved, kBill)) << "the bill moved away";
    }
    if (run.planted && (what == Plant::kMembersFileHeldOpen || what == Plant::kFreedNumber ||
                        what == Plant::kNameExchanged)) {
      EXPECT_EQ(run.planted_holds, kPlanted) << "the member's file held open was written";
    }
    if (run.planted && (what == Plant::kUsersOwnMovedIn || what == Plant::kSecondNameOfUsersOwn)) {
      EXPECT_EQ(run.planted_holds, kShared) << "the writer's own file that the member moved was written";
    }
    const std::string target = TargetOf(writer);
    // Where a link of the writer's (or the folder owner's) stood at the
    // file's name, the write went where it led.
    std::string written = target;
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        (st.st_uid == 0 || st.st_uid == WriterOf(writer).uid))
      written = fs::canonical(target).string();
    // A file the member renamed over the name once the write was done (as
    // it ended) is theirs, and holds only what they put in it; a window's
    // save of the bill, saving again, replaced it.
    struct stat now {};
    const bool exchangedAfter = what == Plant::kNameExchanged && run.ended.made &&
                                ::lstat(written.c_str(), &now) == 0 && now.st_uid == kD;
    EXPECT_FALSE(exchangedAfter) << "a save reported made left a file of the member's at its name";
    // What may open for the member or the third user: nothing but what the
    // member planted.
    std::vector<std::string> theirs;
    if (run.ended.made && !exchangedAfter) theirs.push_back(written);
    if (writtenWhereItStands) theirs.push_back(moved);
    for (const std::string folder : {"team", "backups", "exports"}) {
      for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
        struct stat e {};
        // (The member's second name of their own file is theirs too; the
        // writers' shared files, where they still stand, the team may read.)
        const std::string name = entry.path().filename().string();
        if (::lstat(entry.path().c_str(), &e) == 0 && S_ISREG(e.st_mode) && e.st_uid != kD &&
            !name.starts_with("Shared"))
          theirs.push_back(entry.path().string());
      }
    }
    EXPECT_EQ(WhatOpensFor(kMember, theirs), "");
    EXPECT_EQ(WhatOpensFor(kThird, theirs), "");
    if (run.ended.made && !exchangedAfter) {
      EXPECT_EQ(Contents(written), TextOf(writer)) << written << ": a save reported made whose text is not at its name";
      struct stat file {};
      ASSERT_EQ(::lstat(written.c_str(), &file), 0) << written;
      EXPECT_TRUE(S_ISREG(file.st_mode));
      // The user's own, or the very bill read (the owner's, shared).
      const bool theBillRead = writer == Writer::kSave && read_ && file.st_ino == read_->inode &&
                               file.st_dev == read_->device;
      EXPECT_TRUE(file.st_uid == WriterOf(writer).uid || theBillRead) << "owned by user " << file.st_uid;
      // The bill made anew by the colleague is never theirs alone: its owner
      // reads and writes it as they did the bill.
      if (writer == Writer::kSave) {
        EXPECT_EQ(WhatOpensFor(kOwner, {written}), written + " for reading\n" + written + " for writing\n");
      }
      // A box besides only where what stands at the copy's name is said.
      if (!run.ended.boxes.empty()) {
        EXPECT_TRUE(run.ended.boxes.starts_with("File Saved|")) << run.ended.boxes;
        EXPECT_EQ(run.ended.boxes.find("untouched"), std::string::npos) << run.ended.boxes;
      }
    } else if (!run.ended.made) {
      ASSERT_FALSE(run.ended.boxes.empty()) << "refused without a word";
      // Who put there what keeps the write from the name.
      const std::string who = ByTheMember(what) ? "user 40004" : what == Plant::kFolderOwnersLink ? "root" : "";
      if (!who.empty() && run.planted) {
        EXPECT_NE(run.ended.boxes.find(who), std::string::npos) << run.ended.boxes;
      }
      EXPECT_EQ(run.ended.boxes.find("itself is saved"), std::string::npos) << run.ended.boxes;
      if (writer == Writer::kSaveAs || writer == Writer::kSave || writer == Writer::kCL1) {
        EXPECT_NE(run.ended.boxes.find(kMeanwhile), std::string::npos) << run.ended.boxes;
      }
      // The bill that was read is as it was.
      if (writer == Writer::kSave && !fs::exists(Team("Moved.re1"))) {
        EXPECT_EQ(Contents(Bill()), kBill);
      }
    }
    (void)path;
  }

  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string billsList_;
  std::optional<FileIdentity> read_;  // the bill, as the colleague read it
  bool saveAgain_ = false;            // the colleague's window saves twice
};

/// The names each write takes: its file's, and for a file saved, its
/// safety copy's.
std::vector<std::string> NamesOf(Writer writer, const std::string& target) {
  if (writer == Writer::kBackup || writer == Writer::kDocument) return {target};
  return {target, target + "a"};
}

/// What a write with what planted at its file's name before it says, where
/// it is refused: a part of the box; empty where it is made.
std::string RefusalAtTheName(Writer writer, Plant what, bool sticky) {
  const bool file = writer == Writer::kSaveAs || writer == Writer::kSave || writer == Writer::kCL1;
  // A backup goes neither through a link at its name nor in its place,
  // whoever's it is.
  if (writer == Writer::kBackup &&
      (what == Plant::kOwnLink || what == Plant::kFolderOwnersLink || what == Plant::kLinkToTheirOwn ||
       what == Plant::kLinkToAThirdUsers || what == Plant::kLinkToAnotherBill))
    return std::string(sticky && what != Plant::kOwnLink ? "rename or remove" : "has that name") +
           ". A backup is never written through a link, nor in its place, so none was made.";
  switch (what) {
    case Plant::kNothing:
    case Plant::kOwnFile: return {};
    case Plant::kOwnLink:
      // A save of the bill read goes only into the folder it was read
      // from: a link at its name that leads elsewhere, even the user's own,
      // is not followed there.
      return writer == Writer::kSave ? "Smith.re1 is now a link that leads to a file in another folder than the one "
                                       "Smith.re1 was opened from or last saved to. Nothing was written."
                                     : "";
    case Plant::kFolderOwnersLink:
      if (writer == Writer::kSave)
        return "Smith.re1 is now a link of root's that leads to a file in another folder than the one Smith.re1 was "
               "opened from or last saved to. Nothing was written.";
      return file || !sticky ? "" : "a link of root's has that name, which this folder lets only root or an "
                                    "administrator remove";
    case Plant::kUsersOwnMovedIn:
    case Plant::kSecondNameOfUsersOwn: return {};
    case Plant::kMembersFileHeldOpen:
    case Plant::kFreedNumber:
    case Plant::kNameExchanged:
    case Plant::kHardLink:
      if (!sticky) return {};
      return file ? "is a file of user 40004's, which this folder lets only user 40004 or an administrator remove or "
                    "replace"
                  : "a file of user 40004's has that name, which this folder lets only user 40004 or an "
                    "administrator remove";
    case Plant::kLinkToTheirOwn:
    case Plant::kLinkToAThirdUsers:
    case Plant::kLinkToAnotherBill:
      if (file) return "is a link of user 40004's";
      return sticky ? "a link of user 40004's has that name, which this folder lets only user 40004 or an "
                      "administrator remove"
                    : "";
    case Plant::kNamedPipe:
      if (file) return "this is a named pipe of user 40004's, not a file";
      return sticky ? "a named pipe of user 40004's has that name" : "";
    case Plant::kFolder:
      return file ? "this is a folder of user 40004's" : "a folder of user 40004's has that name";
  }
  return {};
}

/// The same, for what was planted at the copy's name of a file saved.
std::string RefusalAtTheCopysName(Writer writer, Plant what, bool sticky) {
  // A new file's copy's name is only cleared once it is saved.
  if (writer != Writer::kSave) return {};
  switch (what) {
    case Plant::kNothing:
    case Plant::kOwnFile:
    case Plant::kOwnLink: return {};
    case Plant::kFolderOwnersLink:
      return sticky ? "and a link of root's has that name" : "";
    case Plant::kUsersOwnMovedIn:
    case Plant::kSecondNameOfUsersOwn: return {};
    case Plant::kMembersFileHeldOpen:
    case Plant::kFreedNumber:
    case Plant::kNameExchanged:
    case Plant::kHardLink:
      return sticky ? "a file of user 40004's that is no safety copy of Smith.re1 that a save made has that name"
                    : "";
    case Plant::kLinkToTheirOwn:
    case Plant::kLinkToAThirdUsers:
    case Plant::kLinkToAnotherBill: return sticky ? "a link of user 40004's has that name" : "";
    case Plant::kNamedPipe: return "a named pipe of user 40004's has that name";
    case Plant::kFolder: return "a folder of user 40004's has that name";
  }
  return {};
}

constexpr Writer kEveryWriter[] = {Writer::kSaveAs, Writer::kSave, Writer::kCL1, Writer::kBackup, Writer::kDocument};

// Planted before the write: every name, everything, each kind of folder.
TEST_P(NamesWritten, WhatStandsAtTheNameBeforeTheWriteIsNeverWrittenThrough) {
  const Writer writer = GetParam();
  for (const bool sticky : {false, true}) {
    {
      for (const std::string& name : NamesOf(writer, TargetOf(writer))) {
        for (const Plant what : kEveryPlant) {
          const bool atTheCopy = name != TargetOf(writer);
          SCOPED_TRACE(std::string(NameOf(writer)) + ", " + NameOf(what) + " at " + fs::path(name).filename().string() +
                       (sticky ? ", a sticky folder" : ""));
          MakeFolders(sticky);
          const Run run = WriteWith(writer, what, name, -1);
          // The member may not move the bill away in a sticky folder, nor a
          // file of the writer's.
          if (!run.planted) {
            EXPECT_TRUE(sticky && (name == Bill() || what == Plant::kUsersOwnMovedIn)) << "could not be planted";
            continue;
          }
          CheckAfter(writer, what, name, run);
          const std::string refusal =
              atTheCopy ? RefusalAtTheCopysName(writer, what, sticky) : RefusalAtTheName(writer, what, sticky);
          EXPECT_EQ(run.ended.made, refusal.empty()) << run.ended.boxes;
          if (!refusal.empty()) {
            EXPECT_TRUE(Says(run.ended.boxes, refusal)) << run.ended.boxes;
          }
          // A new file's copy's name is cleared after the save, or what
          // stands there that may not be cleared is said.
          if (atTheCopy && writer != Writer::kSave && run.ended.made) {
            struct stat st {};
            const bool left = ::lstat(name.c_str(), &st) == 0;
            EXPECT_EQ(left, !run.ended.boxes.empty()) << run.ended.boxes;
            if (left) {
              EXPECT_NE(run.ended.boxes.find(ByTheMember(what) ? "user 40004" : "root"), std::string::npos);
            }
          }
        }
      }
    }
  }
}

// Planted at each step of the write: what the member plants at any name it
// takes, at any moment, receives nothing of the bill; the write is made as
// the user's own file or refused, saying what stands there.
TEST_P(NamesWritten, WhatIsPlantedWhileTheWriteRunsIsNeverWrittenThrough) {
  const Writer writer = GetParam();
  for (const bool sticky : {false, true}) {
    {
      MakeFolders(sticky);
      const long steps = StepsOf(writer);
      ASSERT_GT(steps, 0);
      for (const std::string& name : NamesOf(writer, TargetOf(writer))) {
        for (const Plant what : {Plant::kMembersFileHeldOpen, Plant::kLinkToAnotherBill, Plant::kFolder,
                                 Plant::kFreedNumber, Plant::kNameExchanged, Plant::kUsersOwnMovedIn,
                                 Plant::kSecondNameOfUsersOwn}) {
          // A file with the bill's number only where a file known has one.
          if (what == Plant::kFreedNumber && writer != Writer::kSave) continue;
          for (long at = 0; at < steps; ++at) {
            SCOPED_TRACE(std::string(NameOf(writer)) + ", " + NameOf(what) + " at " +
                         fs::path(name).filename().string() + " at step " + std::to_string(at + 1) + " of " +
                         std::to_string(steps) + (sticky ? ", a sticky folder" : ""));
            MakeFolders(sticky);
            saveAgain_ = what == Plant::kNameExchanged;
            const Run run = WriteWith(writer, what, name, at);
            saveAgain_ = false;
            CheckAfter(writer, what, name, run);
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, NamesWritten, ::testing::ValuesIn(kEveryWriter),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           switch (info.param) {
                             case Writer::kSaveAs: return "SaveAs";
                             case Writer::kSave: return "SaveOfABillRead";
                             case Writer::kCL1: return "CL1Export";
                             case Writer::kBackup: return "Backup";
                             case Writer::kDocument: return "Document";
                           }
                           return "";
                         });

// The hidden names of a save's new files cannot be taken first, nor used
// once taken: a member who watches the folder and, as a save is about to
// give its new file the bill's name, renames a file of their own over the
// new file's hidden name (as a folder without the sticky bit lets them),
// at the bill's, at its safety copy's and at a backup's, keeps no save from
// its file: what takes the name is what the save wrote, or the save is
// made again, and the member's file never takes the bill's name for good
// nor holds anything of it. The member's own names numbered as the
// program's are, taken before, hinder nothing either.
TEST(NamesWrittenHidden, ANameTakenOrExchangedKeepsNoSaveFromItsFile) {
  TempFolder dir;
  const std::string bill = dir / "New.re1", second = dir / "Second.re1", backups = dir / "backups";
  std::filesystem::create_directory(backups);
  SetThisWriterForTesting("office-pc", 4242);
  for (int n = 1; n <= 300; ++n) TempFolder::Put(dir / (".New.re1.4242@office-pc." + std::to_string(n) + ".tmp"), "taken");
  // The member, watching: the hidden files made, and at each rename of one
  // over a name written, the first three times, a file of theirs renamed
  // over the hidden one.
  std::vector<std::string> made;
  int exchanged = 0;
  SetTemporaryFileMadeHook([&](const std::string& path) { made.push_back(path); });
  SetFileFaultHook([&](std::string_view step, const std::string&) {
    if (step != "rename" || made.empty() || exchanged >= 3) return 0;
    const std::string planted = dir / "planted";
    TempFolder::Put(planted, "planted");
    if (::rename(planted.c_str(), made.back().c_str()) == 0) ++exchanged;
    return 0;
  });
  FakeContext fake;
  std::optional<FileIdentity> known;
  EXPECT_TRUE(WriteTextDocument("saved 0", bill, false, {}, &known));
  EXPECT_EQ(TempFolder::Get(bill), "saved 0");
  // A save written where the bill stands (it has a second name) makes a
  // safety copy by a hidden file renamed over the copy's name.
  ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
  exchanged = 0;
  EXPECT_TRUE(WriteTextDocument("saved 1", bill, false, {}, &known));
  EXPECT_EQ(TempFolder::Get(bill), "saved 1");
  EXPECT_EQ(TempFolder::Get(second), "saved 1");
  exchanged = 0;
  EXPECT_TRUE(WriteBackupDocument("backed up", backups + "/New.re1", known));
  EXPECT_EQ(TempFolder::Get(backups + "/New.re1"), "backed up");
  SetFileFaultHook(nullptr);
  SetTemporaryFileMadeHook(nullptr);
  SetThisWriterForTesting("", 0);
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_GT(exchanged, 0) << "nothing was exchanged";
  // The member's files hold what they put there, wherever they are.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "New.re1" && name != "Second.re1" && !name.starts_with(".New.re1.4242")) {
      EXPECT_EQ(TempFolder::Get(entry.path()), "planted") << entry.path();
    }
  }
  // The next name cannot be told from the last: no number of a hundred
  // names in turn follows the one before; and each is one the clearing of
  // left files knows as this program's.
  const std::string start = dir / (".New.re1." + std::to_string(::getpid()) + "@" + ThisMachineName() + ".");
  long long last = -1;
  int following = 0;
  for (int n = 0; n < 100; ++n) {
    const std::string name = TemporaryPathFor(dir.Path(), "New.re1");
    ASSERT_TRUE(name.starts_with(start) && name.ends_with(".tmp")) << name;
    const std::string number = name.substr(start.size(), name.size() - start.size() - 4);
    EXPECT_EQ(number.size(), 11u) << name;
    const long long now = std::stoll(number);
    following += now == last + 1;
    last = now;
  }
  EXPECT_EQ(following, 0);
}

// A member who exchanges the name for a file of theirs each time a save
// renames its file there gets nothing: the save, the safety copy and the
// backup are each made again a few times and then refused, the box naming
// the member's file that stands there; the member's files hold only what
// they put in them.
TEST(NamesWrittenHidden, ANameTakenEachTimeItIsWrittenIsRefusedNamingWhoTookIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user's needs the superuser";
  TempFolder dir;
  const std::string bill = dir / "New.re1", second = dir / "Second.re1", backups = dir / "backups";
  std::filesystem::create_directory(backups);
  std::vector<std::string> made;
  int planted = 0;
  SetTemporaryFileMadeHook([&](const std::string& path) { made.push_back(path); });
  const auto exchangeEachTime = [&](std::string_view step, const std::string&) {
    if (step != "rename" || made.empty()) return 0;
    const std::string theirs = dir / ("planted" + std::to_string(planted++));
    PutAs(theirs, "planted", kD, kD, 0666);
    (void)::rename(theirs.c_str(), made.back().c_str());
    return 0;
  };
  FakeContext fake;
  std::optional<FileIdentity> known;
  ASSERT_TRUE(WriteTextDocument("saved 0", bill, false, {}, &known));
  ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
  struct Case {
    const char* name;
    std::function<bool()> write;
    std::string box;
  };
  const Case cases[] = {
      {"the safety copy of a save written in place", [&] { return WriteTextDocument("saved 1", bill, false, {}, &known); },
       "New.re1a is the safety copy of New.re1, which holds its earlier content while it is saved, and a file of "
       "user 40004's that is no safety copy of New.re1 that a save made has that name."},
      {"a backup", [&] { return WriteBackupDocument("backed up", backups + "/New.re1", known); },
       "a backup is written under the name New.re1, and a file of user 40004's has that name."},
      {"a save as", [&] { return WriteTextDocument("saved as", dir / "Other.re1", false, {}, nullptr); },
       "Other.re1 is a file of user 40004's. Nothing was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.messages.shown.clear();
    SetFileFaultHook(exchangeEachTime);
    EXPECT_FALSE(c.write());
    SetFileFaultHook(nullptr);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(Says(fake.messages.shown[0].text, c.box)) << fake.messages.shown[0].text;
  }
  SetTemporaryFileMadeHook(nullptr);
  EXPECT_EQ(TempFolder::Get(bill), "saved 0");
  EXPECT_EQ(TempFolder::Get(second), "saved 0");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "New.re1" && name != "Second.re1") {
      EXPECT_EQ(TempFolder::Get(entry.path()), "planted") << entry.path();
    }
  }
}

/// A file put as a user, with an access list (bytes) besides where given.
void PutWithList(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode,
                 const std::string& list = {}) {
  PutAs(path, content, uid, gid, mode);
  if (!list.empty()) {
    ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
  }
}

/// The access list a colleague's copy is given (its owner's, the team's,
/// and the bill's owner's besides).
std::string CopysList() {
  return AccessList({{kUserObject, 6, kNobody},
                     {kNamedUser, 6, kB},
                     {kGroupObject, 6, kNobody},
                     {kMask, 6, kNobody},
                     {kOther, 0, kNobody}});
}

/// A colleague's notes, which they share with the owner alone: the owner
/// may write them, and they give nobody more than a bill shared with the
/// team.
std::string NotesSharedWithTheOwner(const TempFolder& dir) {
  const std::string notes = dir / "colleague-notes";
  PutWithList(notes, "the colleague's notes", kA, kA, 0600,
              AccessList({{kUserObject, 6, kNobody},
                          {kNamedUser, 6, kB},
                          {kGroupObject, 0, kNobody},
                          {kMask, 6, kNobody},
                          {kOther, 0, kNobody}}));
  return notes;
}

/// What fn answers, run as user (umask mask) in a child, look(step) run by
/// this process at each step of the test seam the child passes, while the
/// child waits.
std::string AsUserLookedAtEachStep(const User& user, mode_t mask, const std::function<void(const std::string&)>& look,
                                   const std::function<std::string()>& fn) {
  int steps[2], goOn[2];
  if (::pipe(steps) != 0 || ::pipe(goOn) != 0) return "no pipes";
  int answer[2];
  if (::pipe(answer) != 0) return "no pipes";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(steps[0]);
    ::close(answer[0]);
    if (!Become(user, mask)) _exit(1);
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      const std::string said = std::string(step) + " " + fs::path(path).filename().string() + "\n";
      char x;
      if (::write(steps[1], said.data(), said.size()) > 0) (void)!::read(goOn[0], &x, 1);
      return 0;
    });
    const std::string said = fn();
    SetFileFaultHook(nullptr);
    (void)!::write(answer[1], said.data(), said.size());
    _exit(0);
  }
  ::close(steps[1]);
  ::close(answer[1]);
  std::string pending;
  char buffer[512];
  for (ssize_t n; (n = ::read(steps[0], buffer, sizeof buffer)) > 0;) {
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      look(pending.substr(0, end));
      pending.erase(0, end + 1);
      (void)!::write(goOn[1], "x", 1);
    }
  }
  std::string said;
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::waitpid(child, nullptr, 0);
  for (int fd : {steps[0], goOn[0], goOn[1], answer[0]}) ::close(fd);
  return said;
}

/// What a save said (its boxes, and "saved" where it was), and what was
/// seen at the step of the test seam asked for.
struct Said {
  std::string said, seen;
};

/// Saves text to bill as user (umask mask), known as read (where known),
/// then() run by this process as the save reaches the seam's step when of
/// the path of, the save waiting.
Said SaveWith(const User& user, mode_t mask, const std::string& bill, const std::string& text, bool known,
              std::string_view when, const std::string& of, const std::function<std::string()>& then) {
  Said said;
  bool done = false;
  const std::string step = std::string(when) + " " + fs::path(of).filename().string();
  said.said = AsUserLookedAtEachStep(
      user, mask,
      [&](const std::string& line) {
        if (!done && line == step) {
          done = true;
          said.seen = then();
        }
      },
      [&] {
        FakeContext fake;
        std::optional<FileIdentity> read = known ? AsRead(bill) : std::nullopt;
        const bool saved = WriteTextDocument(text, bill, false, {}, &read);
        std::string boxes;
        for (const auto& m : fake.messages.shown) boxes += m.title + "|" + m.text + "\n";
        return boxes + (saved ? "saved" : "");
      });
  return said;
}

/// Runs fn as user in a child of this process, waiting for it.
bool AsUserNow(const User& user, const std::function<bool()>& fn) {
  return InChild([&] { return std::string(Become(user) && fn() ? "y" : "n"); }).answer == "y";
}

// A member puts a private file of theirs at a new bill's name just as the
// save renames its new file there, where nothing stood when the save
// looked; or puts it in place of a file of theirs that the save looked at
// and was to replace. The rename never replaces what it did not judge: the
// save looks again, and, where the folder lets it replace the member's
// file, the new file gives nobody more than that file did (the team mate
// reads nothing of it); where it lets only its owner replace it, the save
// is refused, naming it, and the member's file is as it was.
TEST(NamesWrittenGuards, AFileThatComesToTheNameAsTheFileTakesItIsJudged) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);  // drwxrwxr-x root:team
  ASSERT_FALSE(folder.empty());
  const std::string bill = folder + "/New.re1", theirs = folder + "/theirs";
  for (const bool sticky : {false, true}) {
    for (const bool judgedOne : {false, true}) {
      SCOPED_TRACE(std::string(judgedOne ? "a file the save judged exchanged" : "nothing there when the save looked") +
                   (sticky ? ", a sticky folder" : ""));
      for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
      ASSERT_EQ(::chmod(folder.c_str(), sticky ? 03775 : 02775), 0);
      if (judgedOne) PutAs(bill, "open to all", kD, kTeam, 0666);
      PutAs(theirs, kPlanted, kD, kTeam, 0600);
      const Said saved = SaveWith(kOwner, 022, bill, "the text", false, "rename", bill, [&] {
        return std::string(AsUserNow(kMember, [&] { return ::rename(theirs.c_str(), bill.c_str()) == 0; }) ? "planted"
                                                                                                             : "");
      });
      const std::string said = saved.said;
      if (sticky) {
        EXPECT_FALSE(said.ends_with("saved")) << said;
        EXPECT_EQ(saved.seen, judgedOne ? "" : "planted");
        EXPECT_NE(said.find("New.re1 is a file of user 40004's"), std::string::npos) << said;
        // (A file of theirs there already refuses the save as it looks.)
        EXPECT_EQ(Contents(bill), judgedOne ? "open to all" : kPlanted);
      } else {
        EXPECT_EQ(said, "saved");
        EXPECT_EQ(saved.seen, "planted");
        EXPECT_EQ(Contents(bill), "the text");
        EXPECT_EQ(OpensAs(kColleague, bill), "-");
      }
    }
  }
}

// A file a save makes is private while it is written, and is given its
// access only as it takes its name: a team mate whom the folder lets read
// it once it is saved opens nothing of it before.
TEST(NamesWrittenGuards, AFileBeingWrittenOpensForNobodyElseUntilItTakesItsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);  // drwxrwsr-x root:team
  const std::string bill = folder + "/New.re1";
  const Said saved = SaveWith(kOwner, 002, bill, "the text", false, "write", bill, [&] {
    return AsUser(kColleague, [&] {
      std::string seen;
      for (const auto& entry : fs::directory_iterator(folder)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        seen += entry.path().filename().string() + (fd >= 0 ? " opened\n" : " kept out\n");
        if (fd >= 0) ::close(fd);
      }
      return seen;
    });
  });
  EXPECT_EQ(saved.said, "saved");
  // The file being written, and nothing else, stood there, kept from them.
  EXPECT_TRUE(saved.seen.ends_with(".tmp kept out\n") && saved.seen.find('\n') + 1 == saved.seen.size())
      << saved.seen;
  EXPECT_NE(OpensAs(kColleague, bill), "-");
}

// A file the user may only read is replaced only once a save of it under
// way ends, as one they may write is: a save over it while another holds
// it to write it waits for them, and is refused after a while, saying why,
// the file as they left it; once they let go, the save is made.
TEST(NamesWrittenGuards, AFileTheUserMayOnlyReadIsReplacedOnlyOnceASaveOfItUnderWayEnds) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);  // drwxrwxr-x root:team
  ASSERT_FALSE(folder.empty());
  const std::string notes = folder + "/Notes.re1";
  PutAs(notes, "the colleague's", kA, kTeam, 0644);
  ASSERT_EQ(OpensAs(kOwner, notes), "r");
  const int held = ::open(notes.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
  const auto save = [&] {
    return SaveWith(kOwner, 022, notes, "the text", false, "", "", [] { return std::string(); });
  };
  SetBusyFileWaitForTesting(std::chrono::milliseconds(300));
  const std::string whileHeld = save().said;
  ::close(held);
  const std::string once = save().said;
  SetBusyFileWaitForTesting(kBusyFileWait);
  EXPECT_NE(whileHeld.find("Another program holds the file and has not let it go within a few seconds"),
            std::string::npos)
      << whileHeld;
  EXPECT_NE(whileHeld.find(notes), std::string::npos) << whileHeld;
  EXPECT_FALSE(whileHeld.ends_with("saved")) << whileHeld;
  EXPECT_EQ(once, "saved");
  EXPECT_EQ(Contents(notes), "the text");
}

/// Exports the notes into folder as the owner (umask 022), then() run by
/// this process as the export reaches the seam's step when, the export
/// waiting: its boxes, and "made" where it was.
std::string ExportWith(const std::string& folder, const std::string& when, const std::function<void()>& then) {
  bool done = false;
  return AsUserLookedAtEachStep(
      kOwner, 022,
      [&](const std::string& line) {
        if (!done && line == when) {
          done = true;
          then();
        }
      },
      [&] {
        FakeContext fake;
        bool made = false;
        if (const auto copy = CopyTemplate("Notes", "12 - Notes", folder)) made = PutDocumentInPlace(*copy).has_value();
        std::string boxes;
        for (const auto& m : fake.messages.shown) boxes += m.title + "|" + m.text + "\n";
        return boxes + (made ? "made" : "");
      });
}

// What guards a document's access, changed as the document is given it:
// the colleague's document it replaces narrowed, or a member's private
// file put at a name where nothing stood when the export looked. The
// document gives nobody more than what it replaced gives now: it is
// looked at again once the name is taken, and the rename never replaces
// what it did not judge.
TEST(NamesWrittenGuards, ADocumentGivesNobodyMoreThanWhatItReplacesGivesAsItTakesTheName) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);  // drwxrwsr-x root:team
  const std::string document = folder + "/12 - Notes.docx";
  struct Case {
    const char* what;
    bool colleagues;   // a colleague's document at the name as the export looks
    std::string when;  // the step at which what guards it changes
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the colleague's document narrowed as the export gives the new one its access", true,
       "chmod 12 - Notes.docx", [&] { ASSERT_EQ(::chmod(document.c_str(), 0600), 0); }},
      {"a member's private file put at the name, where nothing stood", false, "new file access team",
       [&] {
         ASSERT_TRUE(AsUserNow(kMember, [&] {
           const int fd = ::open(document.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
           const bool put = fd >= 0 && ::write(fd, kPlanted.data(), kPlanted.size()) > 0;
           if (fd >= 0) ::close(fd);
           return put;
         }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    if (c.colleagues) PutAs(document, "the colleague's notes", kA, kTeam, 0644);
    bool changed = false;
    const std::string said = ExportWith(folder, c.when, [&] {
      changed = true;
      c.change();
    });
    EXPECT_TRUE(changed) << "the step " << c.when << " was never reached";
    EXPECT_EQ(said, "made");
    EXPECT_TRUE(Contents(document).starts_with("PK")) << "not the document";
    // Readable by nobody the file it replaced, as it now stands, keeps out.
    const User& keptOut = c.colleagues ? kMember : kColleague;
    EXPECT_EQ(OpensAs(keptOut, document), "-");
    EXPECT_EQ(OpensAs(kUserC, document), "-");
  }
}

// Each guard of what stands at the copy's name, where only a race or a
// name another put there reaches it: nothing that a colleague's notes, a
// third user's file or a file of two names is ever written or emptied, and
// a copy gives the members of its own group nothing where it cannot take
// the bill's.
TEST(NamesWrittenGuards, NothingAtTheCopysNameButACopyIsEverWrittenOrEmptied) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = StickyTeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = folder + "/Smith.re1", copy = bill + "a";
  const std::string probe = dir / "probe";
  TempFolder::Put(probe, "");
  if (::setxattr(probe.c_str(), "system.posix_acl_access", CopysList().data(), CopysList().size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  const std::string notes = NotesSharedWithTheOwner(dir);
  const std::string third = dir / "third-file";
  PutAs(third, "the third user's file", kC, kC, 0666);

  // 1. The copy's name opened to write a colleague's left copy: a link
  // the colleague puts there at that moment (to notes they share with the
  // owner) is never followed.
  {
    SCOPED_TRACE("a link at the copy's name as it is opened");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    PutAs(bill, "the bill", kB, kTeam, 0660);
    ASSERT_EQ(::link(bill.c_str(), (folder + "/Second.re1").c_str()), 0);
    PutWithList(copy, "a colleague's left copy", kA, kTeam, 0660, CopysList());
    const std::string said = SaveWith(kOwner, 022, bill, "the owner's", true, "open", copy, [&] {
      AsUserNow(kColleague, [&] { return ::unlink(copy.c_str()) == 0 && ::symlink(notes.c_str(), copy.c_str()) == 0; });
      return std::string();
    }).said;
    EXPECT_EQ(Contents(notes), "the colleague's notes");
    EXPECT_NE(said.find("a link of user 40001's has that name"), std::string::npos) << said;
    EXPECT_EQ(Contents(bill), "the bill");
  }
  // 2. A link at a new bill's copy's name, which the owner may not remove,
  // is never followed to be emptied, whatever it leads to.
  {
    SCOPED_TRACE("a link at a new bill's copy's name");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    const std::string fresh = folder + "/New.re1";
    ASSERT_TRUE(AsUserNow(kMember, [&] { return ::symlink(notes.c_str(), (fresh + "a").c_str()) == 0; }));
    const std::string said =
        SaveWith(kOwner, 002, fresh, "the owner's", false, "", "", [] { return std::string(); }).said;
    EXPECT_EQ(Contents(notes), "the colleague's notes");
    EXPECT_TRUE(said.ends_with("saved")) << said;
    EXPECT_NE(said.find("a link of user 40004's has that name"), std::string::npos) << said;
  }
  // 3. A colleague's left copy, as the owner's save removes it after the
  // bill is replaced, swapped for a second name of a third user's file or
  // of a file of the colleague's: neither is emptied.
  for (const bool thirdUsers : {true, false}) {
    SCOPED_TRACE(thirdUsers ? "a third user's file at the copy's name" : "a file of two names at the copy's name");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    PutAs(bill, "the bill", kB, kTeam, 0660);
    PutWithList(copy, "a colleague's left copy", kA, kTeam, 0660, CopysList());
    const std::string twoNames = dir / "colleague-two-names";
    PutWithList(twoNames, "the colleague's file", kA, kTeam, 0660, CopysList());
    const std::string said = SaveWith(kOwner, 022, bill, "the owner's", true, "remove", copy, [&] {
      AsUserNow(kColleague, [&] {
        return ::unlink(copy.c_str()) == 0 && ::link((thirdUsers ? third : twoNames).c_str(), copy.c_str()) == 0;
      });
      return std::string();
    }).said;
    EXPECT_EQ(Contents(third), "the third user's file");
    EXPECT_EQ(Contents(twoNames), "the colleague's file");
    EXPECT_TRUE(said.ends_with("saved")) << said;
    EXPECT_EQ(Contents(bill), "the owner's");
  }
  // 4. A file at the copy's name of one who may read the bill but not
  // write it, which gives nobody more than the bill: no copy that a save
  // made, as they may fill it at will; the save is refused, and their file
  // keeps what it held.
  {
    SCOPED_TRACE("a reader's file at the copy's name");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    PutWithList(bill, "the bill", kB, kTeam, 0660,
                AccessList({{kUserObject, 6, kNobody},
                            {kNamedUser, 4, kD},
                            {kGroupObject, 6, kNobody},
                            {kMask, 6, kNobody},
                            {kOther, 0, kNobody}}));
    ASSERT_EQ(::link(bill.c_str(), (folder + "/Second.re1").c_str()), 0);
    PutAs(copy, "the reader's", kD, kTeam, 0640);
    const std::string said =
        SaveWith(kOwner, 022, bill, "the owner's", true, "", "", [] { return std::string(); }).said;
    EXPECT_NE(said.find("a file of user 40004's that is no safety copy of Smith.re1 that a save made has that name"),
              std::string::npos)
        << said;
    EXPECT_EQ(Contents(copy), "the reader's");
    EXPECT_EQ(Contents(bill), "the bill");
  }
  // 5. A copy of a bill whose owner is outside its group, made by the
  // owner's save (which writes it where it stands, as it cannot give a new
  // file that group), gives its own group nothing: a member of the
  // owner's group may not read the earlier content.
  {
    SCOPED_TRACE("a copy of a bill in a group its owner is outside");
    const User inTheOwnersGroup{40005, {40005, kB}};
    const std::string own = dir / "owners";
    fs::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), kB, kB), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    const std::string theirs = own + "/Smith.re1";
    PutAs(theirs, "the bill", kB, kA, 0660);
    const Said said = SaveWith(kOwner, 022, theirs, "the owner's", true, "write", theirs, [&] {
      const bool copied = fs::exists(theirs + "a");
      const bool opened = AsUserNow(inTheOwnersGroup, [&] {
        const int fd = ::open((theirs + "a").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
      });
      return std::string(copied ? "copied" : "no copy") + (opened ? ", opened" : "");
    });
    EXPECT_TRUE(said.said.ends_with("saved")) << said.said;
    EXPECT_EQ(said.seen, "copied") << "a member of the owner's group, as the bill is written where it stands";
    EXPECT_EQ(Contents(theirs), "the owner's");
    struct stat st {};
    EXPECT_NE(::stat((theirs + "a").c_str(), &st), 0) << "the copy stays";
  }
  // 6. In a team's folder without the sticky bit, a member's file at the
  // copy's name, open to all, which the owner's save may remove, moved
  // away as the save removes it and a folder put in its place: the save
  // cannot remove the folder, and the member's file it had looked at is
  // no copy, so it is never emptied.
  {
    SCOPED_TRACE("a member's file at the copy's name, a folder put there as it is removed");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
    PutAs(bill, "the bill", kB, kB, 0600);
    PutAs(copy, "the member's", kD, kD, 0666);
    const std::string moved = folder + "/moved";
    const std::string said = SaveWith(kOwner, 022, bill, "the owner's", true, "remove", copy, [&] {
      AsUserNow(kMember, [&] { return ::rename(copy.c_str(), moved.c_str()) == 0 && ::mkdir(copy.c_str(), 0777) == 0; });
      return std::string();
    }).said;
    EXPECT_EQ(Contents(moved), "the member's");
    EXPECT_EQ(Contents(bill), "the owner's");
    EXPECT_NE(said.find("a folder of user 40004's has that name"), std::string::npos) << said;
  }
}


// What a document that replaces a file has: what a new file of the user's
// has there (the umask, or the folder's default list), and no more than the
// file it replaces gave anybody, whoever's it is and whoever could have put
// it there: a private file stays private, a file a member moved there lends
// nothing, and where the two differ the narrower wins.
TEST(NamesWrittenAccess, AReplacingFileGivesNobodyMoreThanItOrANewFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string team = TeamFolder(dir);  // drwxrwxr-x root:team
  ASSERT_FALSE(team.empty());
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  // The owner's own folder, where nobody else may make or move files.
  const std::string own = dir / "owners";
  fs::create_directory(own);
  ASSERT_EQ(::chown(own.c_str(), kB, kTeam), 0);
  ASSERT_EQ(::chmod(own.c_str(), 02755), 0);
  const std::string probe = dir / "probe";
  TempFolder::Put(probe, "");
  const std::string outsiderReads = AccessList({{kUserObject, 6, kNobody},
                                                {kNamedUser, 4, kC},
                                                {kGroupObject, 4, kNobody},
                                                {kMask, 4, kNobody},
                                                {kOther, 4, kNobody}});
  const std::string memberExcluded = AccessList({{kUserObject, 6, kNobody},
                                                 {kNamedUser, 0, kD},
                                                 {kGroupObject, 4, kNobody},
                                                 {kMask, 4, kNobody},
                                                 {kOther, 4, kNobody}});
  if (::setxattr(probe.c_str(), "system.posix_acl_access", outsiderReads.data(), outsiderReads.size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  // The program's own folders, for the template.
  fs::create_directory(dir / "program");
  fs::create_directory(dir / "program/Templates");
  TempFolder::Put(dir / "program/Templates/Notes.docx", "notes");
  fs::permissions(dir / "program", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "program/Templates", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string theirs = dir / "program/Templates/Notes.docx";
  ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
  struct Case {
    const char* what;
    uid_t owner;  // of the file replaced; 0: none there
    gid_t group;
    mode_t mode;
    std::string list;
    mode_t umask;
    const char* inTheTeams;  // what the document has in the team's folder
    const char* inTheOwners; // and in the owner's own
  } const cases[] = {
      {"none there, umask 022", 0, 0, 0, {}, 022, "40002:40100 0644", "40002:40100 0644"},
      {"none there, umask 077", 0, 0, 0, {}, 077, "40002:40100 0600", "40002:40100 0600"},
      {"the user's own, shared by an access list", kB, kTeam, 0640, outsiderReads, 077, "40002:40100 0600",
       "40002:40100 0600"},
      {"the user's own, shared by an access list, umask 022", kB, kTeam, 0640, outsiderReads, 022,
       "40002:40100 0644", "40002:40100 0644"},
      {"the user's own, private", kB, kTeam, 0600, {}, 022, "40002:40100 0600", "40002:40100 0600"},
      {"a colleague's 0660, umask 022", kA, kTeam, 0660, {}, 022, "40002:40100 0640", "40002:40100 0640"},
      {"a colleague's 0660, umask 077", kA, kTeam, 0660, {}, 077, "40002:40100 0600", "40002:40100 0600"},
      {"a colleague's, the member excluded, umask 022", kA, kTeam, 0644, memberExcluded, 022,
       "40002:40100 0644 u40004:--", "40002:40100 0644 u40004:--"},
      {"a member's 0644, umask 077", kD, kTeam, 0644, {}, 077, "40002:40100 0600", "40002:40100 0600"},
      {"a member's letting an outsider read, umask 077", kD, kTeam, 0644, outsiderReads, 077, "40002:40100 0600",
       "40002:40100 0600"},
      {"a member's letting an outsider read, umask 022", kD, kTeam, 0644, outsiderReads, 022, "40002:40100 0644",
       "40002:40100 0644"},
  };
  for (const Case& c : cases) {
    for (const bool owners : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (owners ? ", in the owner's own folder" : ", in the team's folder"));
      const std::string folder = owners ? own : team, document = folder + "/12 - Notes.docx";
      fs::remove(document);
      if (c.owner != 0) PutWithList(document, "earlier", c.owner, c.group, c.mode, c.list);
      const std::string placed = AsUser(kOwner, [&] {
        ::umask(c.umask);
        FakeContext fake;
        fake.context.ProgramFolder = dir / "program";
        const auto copy = CopyTemplate("Notes", "12 - Notes", folder);
        if (!copy) return std::string("not copied");
        const auto put = PutDocumentInPlace(*copy);
        return std::string(put ? "placed" : "not placed");
      });
      EXPECT_EQ(placed, "placed");
      EXPECT_EQ(AccessSaid(document), owners ? c.inTheOwners : c.inTheTeams);
      EXPECT_EQ(Contents(document), "notes");
    }
  }

  // A backup of a bill from a drive that shows every file as the
  // administrator's, open to all (exFAT, NTFS), into the user's own
  // folder: as a new file of theirs, never writable by others.
  const std::string drive = dir / "drive", backups = dir / "backups";
  fs::create_directory(drive);
  fs::create_directory(backups);
  ASSERT_EQ(::chmod(drive.c_str(), 0777), 0);
  ASSERT_EQ(::chown(backups.c_str(), kB, kB), 0);
  ASSERT_EQ(::chmod(backups.c_str(), 0700), 0);
  PutAs(drive + "/Smith.re1", "the bill", 0, 0, 0777);
  for (const auto& [mask, after] :
       {std::pair(mode_t{022}, "40002:40002 0644"), std::pair(mode_t{077}, "40002:40002 0600")}) {
    const std::string saved = AsUser(kOwner, [&] {
      ::umask(mask);
      FakeContext fake;
      const bool saved = WriteBackupDocument("the bill", backups + "/Smith.re1", AsRead(drive + "/Smith.re1"));
      return std::string(saved ? "saved" : "not saved");
    });
    EXPECT_EQ(saved, "saved");
    EXPECT_EQ(AccessSaid(backups + "/Smith.re1"), after);
  }
}

/// The first box shown, its title and text, or nothing.
std::string FirstBox(const FakeContext& fake) {
  const auto& shown = fake.messages.shown;
  return shown.empty() ? std::string() : shown[0].title + "|" + shown[0].text + "\n";
}

// An export by a user whose umask is 077 over a member's documents (one
// open to all, one whose access list lets an outsider read): at no step of
// it does the document, or its hidden copy, open for the member or the
// outsider. Nor does it where the member puts a document of theirs at the
// name as the export is to place its own, in a folder where only they may
// remove it: that is refused, saying whose it is.
TEST(NamesWrittenAccess, AnExportOverAMembersDocumentsOpensForNobodyElse) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  const std::string outsiderReads = AccessList({{kUserObject, 6, kNobody},
                                                {kNamedUser, 6, kC},
                                                {kGroupObject, 6, kNobody},
                                                {kMask, 6, kNobody},
                                                {kOther, 6, kNobody}});
  fs::create_directory(dir / "program");
  fs::create_directory(dir / "program/Templates");
  TempFolder::Put(dir / "program/Templates/Notes.docx", "the notes");
  fs::permissions(dir / "program", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "program/Templates", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(::chmod((dir / "program/Templates/Notes.docx").c_str(), 0644), 0);
  const std::string sticky = dir / "sticky";
  fs::create_directory(sticky);
  ASSERT_EQ(::chown(sticky.c_str(), 0, kTeam), 0);
  ASSERT_EQ(::chmod(sticky.c_str(), 03775), 0);
  const struct Case {
    const char* what;
    bool listed;     // the member's document lets an outsider read (else it is open to all)
    bool meanwhile;  // put there as the document is to take its name, where only they may remove it
    mode_t umask;
  } cases[] = {
      {"a member's document open to all", false, false, 077},
      {"a member's document letting an outsider read", true, false, 077},
      {"a member's document put there as the export places its own", true, true, 022},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string in = c.meanwhile ? sticky : folder, document = in + "/12 - Notes.docx";
    fs::remove(document);
    const auto plant = [&] {
      PutAs(document, "the member's", kD, kTeam, 0666);
      const std::string& list = outsiderReads;
      return !c.listed || ::setxattr(document.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
    };
    if (!c.meanwhile && !plant()) GTEST_SKIP() << "the file system keeps no access lists";
    std::string opened;
    const auto look = [&](const std::string& when) {
      if (c.meanwhile && when == "rename 12 - Notes.docx") {
        EXPECT_TRUE(plant());
      }
      for (const auto& entry : fs::directory_iterator(in)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || st.st_uid != kB) continue;
        for (const User* who : {&kMember, &kThird}) {
          const std::string how = OpensAs(*who, entry.path());
          if (how != "-")
            opened += "user " + std::to_string(who->uid) + " opens " + entry.path().filename().string() + " (" +
                      how + ") at " + when + "\n";
        }
      }
    };
    const std::string placed = AsUserLookedAtEachStep(kOwner, c.umask, look, [&] {
      FakeContext fake;
      fake.context.ProgramFolder = dir / "program";
      const auto copy = CopyTemplate("Notes", "12 - Notes", in);
      const bool put = copy && PutDocumentInPlace(*copy).has_value();
      return std::string(put ? "placed" : "not placed: " + FirstBox(fake));
    });
    look("the end");
    if (c.meanwhile) {
      EXPECT_EQ(opened, "");
      EXPECT_TRUE(placed.starts_with("not placed: Word Export|")) << placed;
      EXPECT_NE(placed.find("of user 40004's has that name"), std::string::npos) << placed;
      EXPECT_EQ(Contents(document), "the member's");
      EXPECT_EQ(TempFolder::Names(sticky), "12 - Notes.docx");
    } else {
      EXPECT_EQ(opened + placed, "placed");
      EXPECT_EQ(Contents(document), "the notes");
    }
  }
}

// Each box says what stands in the way, who put it there and who may
// remove it, and, for a bill, that the changes are still in the window;
// one that says the bill is saved never says it is untouched.
TEST(NamesWrittenBoxes, EachSaysTheCauseWhoMayRemoveItAndWhatKeepsTheChanges) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string team = TeamFolder(dir), sticky = team + "-sticky";
  ASSERT_FALSE(team.empty());
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  fs::create_directory(sticky);
  ASSERT_EQ(::chown(sticky.c_str(), 0, kTeam), 0);
  ASSERT_EQ(::chmod(sticky.c_str(), 03775), 0);
  const std::string owners = dir / "owners";
  fs::create_directory(owners);
  ASSERT_EQ(::chown(owners.c_str(), kB, kB), 0);
  ASSERT_EQ(::chmod(owners.c_str(), 0755), 0);
  fs::create_directory(dir / "program");
  fs::create_directory(dir / "program/Templates");
  TempFolder::Put(dir / "program/Templates/Notes.docx", "the notes");
  fs::permissions(dir / "program", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "program/Templates", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(::chmod((dir / "program/Templates/Notes.docx").c_str(), 0644), 0);
  const auto asMember = [](const std::function<bool()>& plant) { ASSERT_TRUE(AsUserNow(kMember, plant)); };
  const auto clear = [&] {
    for (const std::string& folder : {team, sticky, owners})
      for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  };
  const std::string meanwhile = "Your changes are still in this window.";
  /// Saves, as user, the bill at path (known as read where known): the
  /// boxes.
  const auto save = [&](const User& user, const std::string& path, bool known) {
    return AsUser(user, [&] {
      FakeContext fake;
      std::optional<FileIdentity> read = known ? AsRead(path) : std::nullopt;
      (void)WriteTextDocument("the bill", path, false, meanwhile, &read);
      std::string boxes;
      for (const auto& m : fake.messages.shown) boxes += m.title + "|" + m.text + "\n";
      return boxes;
    });
  };
  // (The same whether the link names anything or not.)
  const std::string aMembersLink =
      "File Not Saved|There was a problem writing to the following path:\r\n\r\n"
      "…/New.re1\r\n\r\nThe error reported is:\r\n\r\n"
      "1 - Operation not permitted: "
      "New.re1 is a link of user 40004's. Nothing was written. Please remove New.re1, "
      "or save under another name.\r\n\r\nYour changes are still in this window.\n";
  const struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string box;
  } cases[] = {
      {"Save As onto a member's file, where only they may remove it",
       [&] {
         asMember([&] { return ::close(::open((sticky + "/New.re1").c_str(), O_CREAT | O_WRONLY, 0666)) == 0; });
         return save(kOwner, sticky + "/New.re1", false);
       },
       "File Not Saved|There was a problem writing to the following path:\r\n\r\n"
       "…/New.re1\r\n\r\nThe error reported is:\r\n\r\n"
       "1 - Operation not permitted: "
       "New.re1 is a file of user 40004's, "
       "which this folder lets only user 40004 or an administrator remove or replace. "
       "Nothing was written. Please ask user 40004 or an administrator to remove New.re1, "
       "or save under another name.\r\n\r\nYour changes are still in this window.\n"},
      {"Save As onto a member's link",
       [&] {
         asMember([&] { return ::symlink((team + "/Other.re1").c_str(), (team + "/New.re1").c_str()) == 0; });
         return save(kOwner, team + "/New.re1", false);
       },
       aMembersLink},
      {"Save As onto a member's link that names nothing",
       [&] {
         asMember([&] { return ::symlink((team + "/Nothing.re1").c_str(), (team + "/New.re1").c_str()) == 0; });
         return save(kOwner, team + "/New.re1", false);
       },
       aMembersLink},
      {"Save As onto a member's folder",
       [&] {
         asMember([&] { return ::mkdir((team + "/New.re1").c_str(), 0777) == 0; });
         return save(kOwner, team + "/New.re1", false);
       },
       "File Not Saved|There was a problem writing to the following path:\r\n\r\n"
       "…/New.re1\r\n\r\nThe error reported is:\r\n\r\n"
       "21 - Is a directory: "
       "this is a folder of user 40004's. "
       "Please choose another name.\r\n\r\nYour changes are still in this window.\n"},
      {"a colleague's save, a member's named pipe at the copy's name",
       [&] {
         PutAs(sticky + "/Smith.re1", "the bill", kB, kTeam, 0660);
         ::link((sticky + "/Smith.re1").c_str(), (sticky + "/Second.re1").c_str());
         asMember([&] { return ::mkfifo((sticky + "/Smith.re1a").c_str(), 0666) == 0; });
         return save(kColleague, sticky + "/Smith.re1", true);
       },
       "File Not Saved|There was a problem writing to the following path:\r\n\r\n"
       "…/Smith.re1\r\n\r\nThe error reported is:\r\n\r\n"
       "22 - Invalid argument: "
       "Smith.re1a is the safety copy of Smith.re1, which holds its earlier content while it is saved, "
       "and a named pipe of user 40004's has that name, "
       "which this folder lets only user 40004 or an administrator remove. "
       "Smith.re1 itself is untouched. "
       "Please ask user 40004 or an administrator to remove Smith.re1a or give it another name, "
       "then save again.\r\n\r\nYour changes are still in this window.\n"},
      {"a new bill saved, a member's file left at its copy's name",
       [&] {
         asMember([&] { return ::close(::open((sticky + "/New.re1a").c_str(), O_CREAT | O_WRONLY, 0666)) == 0; });
         return save(kOwner, sticky + "/New.re1", false);
       },
       "File Saved|The file was saved, "
       "but what stands beside it at the following path could not be removed:\r\n\r\n…/New.re1a\r\n\r\n"
       "New.re1 is saved; New.re1a, its safety copy's name, could not be cleared after it: "
       "a file of user 40004's that is no safety copy of New.re1 that a save made has that name, "
       "which this folder lets only user 40004 or an administrator remove. "
       "Please ask user 40004 or an administrator to remove New.re1a.\n"},
      {"a folder that lets the saver make no file",
       [&] {
         PutAs(owners + "/Smith.re1", "the bill", kB, kTeam, 0660);
         ::link((owners + "/Smith.re1").c_str(), (owners + "/Second.re1").c_str());
         return save(kColleague, owners + "/Smith.re1", true);
       },
       "File Not Saved|There was a problem writing to the following path:\r\n\r\n"
       "…/owners\r\n\r\nThe error reported is:\r\n\r\n"
       "13 - Permission denied: "
       "a save makes its new file and the safety copy beside the file, in its folder, "
       "and this folder does not let you make files there. Please ask the folder's owner to let you, "
       "or save the file in another folder.\r\n\r\nYour changes are still in this window.\n"},
      {"a member's folder at a backup's name",
       [&] {
         asMember([&] { return ::mkdir((sticky + "/Smith.re1").c_str(), 0777) == 0; });
         return AsUser(kOwner, [&] {
           FakeContext fake;
           (void)WriteBackupDocument("the bill", sticky + "/Smith.re1", std::nullopt);
           return FirstBox(fake);
         });
       },
       kBackupNotMade + "\r\n\r\n"
       "…/Smith.re1\r\n\r\nThe error reported is:\r\n\r\n"
       "21 - Is a directory: "
       "a backup is written under the name Smith.re1, and a folder of user 40004's has that name, "
       "which this folder lets only user 40004 or an administrator remove. "
       "Please ask user 40004 or an administrator to remove Smith.re1, "
       "or choose another backup folder.\n"},
      {"a document over a member's file, where only they may remove it",
       [&] {
         asMember([&] {
           return ::close(::open((sticky + "/12 - Notes.docx").c_str(), O_CREAT | O_WRONLY, 0666)) == 0;
         });
         return AsUser(kOwner, [&] {
           FakeContext fake;
           fake.context.ProgramFolder = dir / "program";
           if (const auto copy = CopyTemplate("Notes", "12 - Notes", sticky)) (void)PutDocumentInPlace(*copy);
           return FirstBox(fake);
         });
       },
       "Word Export|The document \"12 - Notes.docx\" could not be written to …/team-sticky.\r\n\r\n"
       "Operation not permitted: "
       "a file of user 40004's has that name, "
       "which this folder lets only user 40004 or an administrator remove. "
       "Please ask user 40004 or an administrator to remove 12 - Notes.docx, "
       "or export to another folder.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    std::string box = c.run();
    for (const std::string& folder : {sticky, team, owners, dir.Path()}) {
      for (std::size_t at; (at = box.find(folder + "/")) != std::string::npos;) box.replace(at, folder.size(), "…");
    }
    EXPECT_EQ(box, AsTheBoxSaysIt(c.box));
  }
}


// The folder a write goes into, moved away by a member who may change the
// names of the folder above it, and a link of theirs put at its path, to a
// folder of theirs whose default access list lets them read what is made
// there: every write refuses it, naming the link and who put it there, and
// nothing is written there. A folder of the member's put at its path, where
// the program holds the folder that stood there (a window read the bill
// from it), refuses every write into it too (the window's save, a Save As,
// a CL1 file, a backup, a document), saying where the folder held is now
// and who put the other there, and the member reads nothing. Only a folder
// the program never knew is the user's choice, as for any program: a write
// there has what that folder gives any new file (as a plain new file of
// the writer's made there has); a backup, which stands for the bill, has no
// more than the bill's access, and the member reads nothing of it. In a
// team's folder with the sticky bit, the folder moved is one the member
// made.
TEST(NamesWrittenFolders, AFolderSwappedOnTheWayIsNeverWrittenInto) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const std::string office = dir / "office", theirs = dir / "theirs";
  const std::string readsAll = AccessList({{kUserObject, 7, kNobody},
                                           {kNamedUser, 7, kD},
                                           {kGroupObject, 7, kNobody},
                                           {kMask, 7, kNobody},
                                           {kOther, 7, kNobody}});
  fs::create_directory(dir / "probe");
  if (::setxattr((dir / "probe").c_str(), "system.posix_acl_default", readsAll.data(), readsAll.size(), 0) != 0)
    GTEST_SKIP() << "the file system keeps no access lists";
  fs::create_directory(dir / "program");
  fs::create_directory(dir / "program/Templates");
  TempFolder::Put(dir / "program/Templates/Notes.docx", kTemplate);
  for (const char* p : {"program", "program/Templates"}) ::chmod((dir / p).c_str(), 0755);
  ::chmod((dir / "program/Templates/Notes.docx").c_str(), 0644);
  enum class Swap { kLink, kFolder, kFolderNeverKnown };
  for (const bool sticky : {false, true}) {
    for (const Writer writer : kEveryWriter) {
      for (const Swap swap : {Swap::kLink, Swap::kFolder, Swap::kFolderNeverKnown}) {
        // A window's save always knows its folder.
        if (swap == Swap::kFolderNeverKnown && writer == Writer::kSave) continue;
        SCOPED_TRACE(std::string(NameOf(writer)) +
                     (swap == Swap::kLink     ? ", a member's link"
                      : swap == Swap::kFolder ? ", a member's folder"
                                              : ", a member's folder where the program held none") +
                     (sticky ? ", in a sticky folder" : ""));
        fs::remove_all(office);
        fs::remove_all(theirs);
        fs::create_directory(office);
        ASSERT_EQ(::chown(office.c_str(), 0, kTeam), 0);
        ASSERT_EQ(::chmod(office.c_str(), sticky ? 03775 : 02775), 0);
        // The folder the write goes into, the member's own where the office
        // lets only a folder's owner move it.
        const std::string folder = office + "/bills", moved = office + "/moved";
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), sticky ? kD : 0, kTeam), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02777), 0);
        // A bill the member may not read (an entry of its list gives them
        // nothing), whose backup keeps that.
        PutAs(folder + "/Smith.re1", kBill, kB, kTeam, 0660);
        const std::string keepsTheMemberOut = AccessList({{kUserObject, 6, kNobody},
                                                          {kNamedUser, 0, kD},
                                                          {kGroupObject, 6, kNobody},
                                                          {kMask, 6, kNobody},
                                                          {kOther, 0, kNobody}});
        ASSERT_EQ(::setxattr((folder + "/Smith.re1").c_str(), "system.posix_acl_access", keepsTheMemberOut.data(),
                             keepsTheMemberOut.size(), 0),
                  0);
        std::optional<FileIdentity> read = AsRead(folder + "/Smith.re1");
        ASSERT_TRUE(read.has_value());
        // The bill's own file, as a backup stands for it, but its folder
        // held by nothing (the window that read it closed).
        if (swap == Swap::kFolderNeverKnown) read->folder.reset();
        // The member's folder, whose default list lets them read what is
        // made there.
        fs::create_directory(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), kD, kD), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0777), 0);
        ASSERT_EQ(::setxattr(theirs.c_str(), "system.posix_acl_default", readsAll.data(), readsAll.size(), 0), 0);
        const std::string swapped = AsUser(kMember, [&] {
          if (::rename(folder.c_str(), moved.c_str()) != 0) return std::string("not moved");
          const bool put = swap == Swap::kLink ? ::symlink(theirs.c_str(), folder.c_str()) == 0
                                               : ::mkdir(folder.c_str(), 0777) == 0 && ::chmod(folder.c_str(), 0777) == 0 &&
                                                     ::setxattr(folder.c_str(), "system.posix_acl_default",
                                                                readsAll.data(), readsAll.size(), 0) == 0;
          return std::string(put ? "swapped" : "not put");
        });
        ASSERT_EQ(swapped, "swapped");
        const std::string target = writer == Writer::kSave     ? folder + "/Smith.re1"
                                   : writer == Writer::kSaveAs ? folder + "/New.re1"
                                   : writer == Writer::kCL1    ? folder + "/Claim.cl1"
                                   : writer == Writer::kBackup ? folder + "/Backup.re1"
                                                               : folder + "/12 - Notes.docx";
        const std::string answer = AsUser(writer == Writer::kSave ? kColleague : kOwner, [&] {
          ::umask(077);
          FakeContext fake;
          fake.context.ProgramFolder = dir / "program";
          std::optional<FileIdentity> known = read;
          bool made = false;
          switch (writer) {
            case Writer::kSave: made = WriteTextDocument("the text", target, false, kMeanwhile, &known); break;
            case Writer::kSaveAs:
            case Writer::kCL1: made = WriteTextDocument("the text", target, false, kMeanwhile); break;
            case Writer::kBackup: made = WriteBackupDocument("the text", target, known); break;
            case Writer::kDocument:
              if (const auto copy = CopyTemplate("Notes", "12 - Notes", folder))
                made = PutDocumentInPlace(*copy).has_value();
              break;
          }
          std::string boxes;
          for (const auto& m : fake.messages.shown) boxes += m.title + "|" + m.text + "\n";
          return std::string(made ? "made\n" : "refused\n") + boxes;
        });
        const std::string into = swap == Swap::kLink ? theirs : folder;
        if (swap == Swap::kLink) {
          EXPECT_TRUE(answer.starts_with("refused\n")) << answer;
          EXPECT_NE(answer.find(office + "/bills"), std::string::npos) << answer;
          EXPECT_NE(answer.find("bills is a link of user 40004's"), std::string::npos) << answer;
          EXPECT_TRUE(fs::is_empty(into)) << TempFolder::Names(into);
        } else if (swap == Swap::kFolder) {
          EXPECT_TRUE(answer.starts_with("refused\n")) << answer;
          EXPECT_NE(answer.find("is no longer at " + folder + " but at " + moved +
                                ", and another folder of user 40004's stands at that path now"),
                    std::string::npos)
              << answer;
          EXPECT_TRUE(fs::is_empty(into)) << TempFolder::Names(into);
        } else {
          // Written there, with what a plain new file of the writer's made
          // there has; a backup with the bill's access.
          EXPECT_TRUE(answer.starts_with("made\n")) << answer;
          std::vector<std::string> written;
          for (const auto& entry : fs::directory_iterator(into)) written.push_back(entry.path().string());
          ASSERT_EQ(written.size(), 1u);
          if (writer == Writer::kBackup) {
            EXPECT_EQ(WhatOpensFor(kMember, written), "");
          } else {
            const std::string plain = into + "/plain";
            ASSERT_EQ(AsUser(kOwner, [&] {
                        ::umask(077);
                        const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                        if (fd >= 0) ::close(fd);
                        return std::string(fd >= 0 ? "made" : "not made");
                      }),
                      "made");
            EXPECT_EQ(AccessSaid(written[0]), AccessSaid(plain));
          }
        }
        EXPECT_TRUE(Unchanged(moved + "/Smith.re1", kBill));
      }
    }
  }
}


// While a window holds the bill it read, no file made after the bill was
// removed takes its number on its disk (as one that reuses freed numbers at
// once, ext4, would give it), so that nothing made there passes for it;
// and a save of the window writes nothing into what was made.
TEST(NamesWrittenFreedNumber, NoFileTakesTheNumberOfTheBillAWindowHolds) {
  TempFolder dir;  // on the machine's disk, where numbers come back
  const std::string bill = dir / "Smith.re1";
  TempFolder::Put(bill, "the bill");
  std::optional<FileIdentity> read = AsRead(bill);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(::unlink(bill.c_str()), 0);
  int taken = -1;
  for (int n = 0; n < 200 && taken < 0; ++n) {
    const std::string made = dir / (".made-" + std::to_string(n));
    TempFolder::Put(made, "planted");
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    if (st.st_ino == read->inode) taken = n;
  }
  EXPECT_EQ(taken, -1) << "a file made took the number of the bill the window holds";
  // The last file made, at the bill's name: the window's save makes the
  // bill anew, and leaves that file as it was.
  const std::string last = dir / ".made-199";
  const int held = ::open(last.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::rename(last.c_str(), bill.c_str()), 0);
  FakeContext fake;
  EXPECT_TRUE(WriteTextDocument("the bill saved", bill, false, {}, &read));
  EXPECT_EQ(TempFolder::Get(bill), "the bill saved");
  char bytes[16] = {};
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(held, bytes, sizeof bytes, 0)))),
            "planted");
  ::close(held);
}

}  // namespace
}  // namespace qv
