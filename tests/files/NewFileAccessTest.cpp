// What a file new to its name gets, and what one written over another's
// gets: a new bill, a Save As, a CL1 file, a document and a backup made
// where nothing stands have exactly what any program's new file made there
// by the same user has (the folder's default access list whoever owns the
// folder, else the umask's bits; the group as the folder's set-group-ID bit
// says); one written over another file gives nobody more than that file
// gave, nor more than such a new file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/mdFileIO.h"
#include "files/mdFileIOInternals.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const User& kWriter = kUserB;
const User& kTeamMate = kUserA;
const User& kOutsider = kUserC;
const User& kMember = kUserD;


/// The program's folder, with the template of the notes, in dir.
void MakeProgramFolder(const TempFolder& dir) {
  fs::create_directories(dir / "program/Templates");
  TempFolder::Put(dir / "program/Templates/Notes.docx", "the notes");
  for (const std::string& p : {dir / "program", dir / "program/Templates"}) ::chmod(p.c_str(), 0755);
  ::chmod((dir / "program/Templates/Notes.docx").c_str(), 0644);
}

/// What the tests write, as the program writes it.
enum class Writer { kNewBill, kCL1, kDocument, kBackupOfANewBill, kBackupOfTheBill, kSaveAs };

const char* NameOf(Writer writer) {
  switch (writer) {
    case Writer::kNewBill: return "a new bill's first save";
    case Writer::kCL1: return "a CL1 file";
    case Writer::kDocument: return "a document";
    case Writer::kBackupOfANewBill: return "a backup of a bill never saved";
    case Writer::kBackupOfTheBill: return "a backup of the bill saved there";
    case Writer::kSaveAs: return "Save As of a bill read elsewhere";
  }
  return "";
}

std::string TargetIn(const std::string& folder, Writer writer) {
  switch (writer) {
    case Writer::kNewBill: return folder + "/New.re1";
    case Writer::kCL1: return folder + "/Claim.cl1";
    case Writer::kDocument: return folder + "/12 - Notes.docx";
    case Writer::kBackupOfANewBill:
    case Writer::kBackupOfTheBill: return folder + "/Backup.re1";
    case Writer::kSaveAs: return folder + "/Copy.re1";
  }
  return {};
}

/// Writes as the program would, in this process (a child acting as the
/// writer): "written", or the boxes shown.
std::string WriteAs(Writer writer, const std::string& target, const std::string& programFolder,
                    const std::string& elsewhere) {
  FakeContext fake;
  fake.context.ProgramFolder = programFolder;
  bool made = false;
  switch (writer) {
    case Writer::kNewBill: {
      std::optional<FileIdentity> none;
      made = WriteTextDocument("the bill", target, false, {}, &none);
      break;
    }
    case Writer::kCL1:
      made = WriteTextDocument("the claim", target, false);
      break;
    case Writer::kDocument:
      if (const auto copy = CopyTemplate("Notes", "12 - Notes", fs::path(target).parent_path().string()))
        made = PutDocumentInPlace(*copy).has_value();
      break;
    case Writer::kBackupOfANewBill:
      made = WriteBackupDocument("the bill", target, std::nullopt);
      break;
    case Writer::kBackupOfTheBill: {
      // The bill saved new beside it first, as the window then knows it.
      std::optional<FileIdentity> saved;
      made = WriteTextDocument("the bill", fs::path(target).parent_path().string() + "/New.re1", false, {}, &saved) &&
             WriteBackupDocument("the bill", target, saved);
      break;
    }
    case Writer::kSaveAs: {
      // A bill read from the writer's own folder, saved under a new name.
      std::optional<FileIdentity> read = AsRead(elsewhere);
      made = WriteTextDocument("the bill", target, false, {}, &read);
      break;
    }
  }
  if (made) return "written";
  return Boxes(fake);
}

/// Which of paths open for user, for reading or writing (never following a
/// link), in one child: each path, and "r", "w", "rw" or "-", a line each.
std::string WhatOpensFor(const User& user, const std::vector<std::string>& paths) {
  return AsUser(user, [&] {
    std::string opened;
    for (const std::string& path : paths) {
      std::string how;
      for (const int flags : {O_RDONLY, O_WRONLY}) {
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        ::close(fd);
        how += flags == O_RDONLY ? "r" : "w";
      }
      opened += path + " " + (how.empty() ? "-" : how) + "\n";
    }
    return opened;
  });
}

/// How path opens, as WhatOpensFor said it in said.
std::string Opens(const std::string& said, const std::string& path) {
  const auto at = said.find(path + " ");
  if (at == std::string::npos) return "<not said>";
  const auto end = said.find('\n', at);
  return said.substr(at + path.size() + 1, end - at - path.size() - 1);
}

class NewFileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    MakeProgramFolder(dir_);
    // The writer's own folder, where a bill of theirs is read from.
    fs::create_directory(dir_ / "writers");
    ASSERT_EQ(::chown((dir_ / "writers").c_str(), kB, kB), 0);
    PutAs(dir_ / "writers/Smith.re1", "the bill", kB, kB, 0600);
    const std::string probe = dir_ / "probe";
    fs::create_directory(probe);
    const std::string defaults = TeamDefaults();
    if (::setxattr(probe.c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
    fs::remove(probe);
  }

  static void PutAs(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode) {
    TempFolder::Put(path, content);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  /// A team's default access list: the owner and the group all, others
  /// nothing.
  static std::string TeamDefaults() {
    return AccessList({{kUserObject, 7, kNobody}, {kGroupObject, 7, kNobody}, {kOther, 0, kNobody}});
  }

  /// The team's folder made anew: owned by owner, of the team's group,
  /// 0775 (with the set-group-ID bit where setGroup, the sticky bit where
  /// sticky), with the team's default access list where defaults.
  std::string MakeFolder(uid_t owner, bool defaults, bool setGroup, bool sticky = false) {
    const std::string folder = dir_ / "team";
    fs::remove_all(folder);
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, kTeam), 0);
    EXPECT_EQ(::chmod(folder.c_str(), 0775 | (setGroup ? S_ISGID : 0) | (sticky ? S_ISVTX : 0)), 0);
    if (defaults) {
      const std::string list = TeamDefaults();
      EXPECT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
    }
    return folder;
  }

  TempFolder dir_{TempFolder::MemoryBacked()};
};

// Each kind of file new to its name, in a team's folder owned by a
// colleague, the administrator or the writer, with and without the team's
// default access list and the set-group-ID bit, the writer's umask 022,
// 077 or 007: it has what a plain new file of the writer's made there
// has; an outsider reads it only where such a file lets them, and a team
// mate opens and saves a bill made so wherever such a file lets them read
// and write it.
TEST_F(NewFileAccess, IsWhatAnyNewFileThereHas) {
  const Writer writers[] = {Writer::kNewBill, Writer::kCL1, Writer::kDocument, Writer::kBackupOfANewBill,
                            Writer::kBackupOfTheBill, Writer::kSaveAs};
  for (const uid_t owner : {kA, uid_t{0}, kB}) {
    for (const bool defaults : {false, true}) {
      for (const bool setGroup : {false, true}) {
        for (const mode_t umask : {mode_t{022}, mode_t{077}, mode_t{007}}) {
          char masked[8];
          std::snprintf(masked, sizeof masked, "%03o", umask);
          SCOPED_TRACE(std::string("a folder of user ") + std::to_string(owner) + (defaults ? ", with" : ", without") +
                       " the team's default list" + (setGroup ? ", set-group-ID" : "") + ", umask " + masked);
          const std::string folder = MakeFolder(owner, defaults, setGroup);
          // Every kind written by the writer, each in a folder of its own
          // made as the team's is, and a plain new file of theirs beside
          // each, in one child.
          std::vector<std::string> targets, plains;
          for (const Writer writer : writers) {
            const std::string at = folder + "/" + std::to_string(targets.size());
            fs::create_directory(at);
            ASSERT_EQ(::chown(at.c_str(), owner, kTeam), 0);
            ASSERT_EQ(::chmod(at.c_str(), 0775 | (setGroup ? S_ISGID : 0)), 0);
            if (defaults) {
              const std::string list = TeamDefaults();
              ASSERT_EQ(::setxattr(at.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
            }
            targets.push_back(TargetIn(at, writer));
            plains.push_back(at + "/plain");
          }
          const std::string written = AsUser(kWriter, [&] {
            ::umask(umask);
            std::string said;
            for (std::size_t i = 0; i < targets.size(); ++i) {
              const int fd = ::open(plains[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
              if (fd >= 0) ::close(fd);
              said += std::string(NameOf(writers[i])) + ": " +
                      WriteAs(writers[i], targets[i], dir_ / "program", dir_ / "writers/Smith.re1") + "\n";
            }
            return said;
          });
          std::string expected;
          for (const Writer writer : writers) expected += std::string(NameOf(writer)) + ": written\n";
          ASSERT_EQ(written, expected);
          std::vector<std::string> all = targets;
          all.insert(all.end(), plains.begin(), plains.end());
          const std::string outsider = WhatOpensFor(kOutsider, all), mate = WhatOpensFor(kTeamMate, all);
          for (std::size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(NameOf(writers[i]));
            EXPECT_EQ(AccessSaid(targets[i]), AccessSaid(plains[i]));
            EXPECT_EQ(Opens(outsider, targets[i]), Opens(outsider, plains[i]));
            EXPECT_EQ(Opens(mate, targets[i]), Opens(mate, plains[i]));
            if (defaults) {
              EXPECT_EQ(Opens(outsider, targets[i]), "-");
            }
          }
          // A team mate who opens the new bill saves it wherever such a
          // file lets them write it.
          if (const std::string how = Opens(mate, targets[0]); how != "-") {
            const std::string saved = AsUser(kTeamMate, [&] {
              FakeContext fake;
              return std::string(SaveAsRead("the team mate's", targets[0]) ? "saved" : "not saved");
            });
            EXPECT_EQ(saved, how == "rw" ? "saved" : "not saved") << "the team mate opens it " << how;
          }
        }
      }
    }
  }
}

/// The ways two openings share: "rw" and "r" share "r".
std::string Shared(const std::string& a, const std::string& b) {
  std::string both;
  for (const char c : std::string("rw"))
    if (a.find(c) != std::string::npos && b.find(c) != std::string::npos) both += c;
  return both.empty() ? "-" : both;
}

// A document, a backup, a CL1 file and a Save As written over a file that
// stands at their name, in a team's folder with and without the sticky
// bit and the team's default access list, the writer's umask 022 or 077:
// over the writer's own private file, their own file the team reads, a
// colleague's files from private to open to all, and a member's file moved
// in. Each person (the team mate whose file it may be, an outsider, the
// member) opens the new file exactly as both the file it replaced and a
// plain new file of the writer's there let them: nobody gains, and a
// colleague whose file is written over keeps what both give them. Where
// the folder lets only a file's owner replace it, another's file is left
// as it was.
TEST_F(NewFileAccess, AFileWrittenOverAnotherGivesNobodyMoreThanEither) {
  const std::string outsiderWrites = AccessList({{kUserObject, 6, kNobody},
                                                 {kNamedUser, 6, kC},
                                                 {kGroupObject, 6, kNobody},
                                                 {kMask, 6, kNobody},
                                                 {kOther, 6, kNobody}});
  const struct Replaced {
    const char* what;
    uid_t owner;
    mode_t mode;
    const std::string* list;
  } replaced[] = {{"the writer's private file", kB, 0600, nullptr},
                  {"the writer's file the team reads", kB, 0640, nullptr},
                  {"a colleague's private file", kA, 0600, nullptr},
                  {"a colleague's file the team reads", kA, 0640, nullptr},
                  {"a colleague's file everyone reads", kA, 0644, nullptr},
                  {"a colleague's file open to all", kA, 0666, &outsiderWrites},
                  {"a member's file moved in", kD, 0644, nullptr}};
  const Writer writers[] = {Writer::kDocument, Writer::kBackupOfANewBill, Writer::kCL1, Writer::kSaveAs};
  const User* users[] = {&kTeamMate, &kOutsider, &kMember};
  for (const bool sticky : {false, true}) {
    for (const bool defaults : {false, true}) {
      for (const mode_t umask : {mode_t{022}, mode_t{077}}) {
        for (const Replaced& r : replaced) {
          SCOPED_TRACE(std::string("over ") + r.what + (sticky ? ", sticky folder" : "") +
                       (defaults ? ", the team's default list" : "") + (umask == 022 ? ", umask 022" : ", umask 077"));
          // Each writer in a folder of its own, made as the team's is, the
          // file to be replaced and a plain new file of the writer's in it.
          const std::string folder = MakeFolder(0, defaults, true, sticky);
          std::vector<std::string> targets, plains, all;
          for (const Writer writer : writers) {
            const std::string at = folder + "/" + std::to_string(targets.size());
            fs::create_directory(at);
            ASSERT_EQ(::chown(at.c_str(), 0, kTeam), 0);
            ASSERT_EQ(::chmod(at.c_str(), 02775 | (sticky ? S_ISVTX : 0)), 0);
            if (defaults) {
              const std::string list = TeamDefaults();
              ASSERT_EQ(::setxattr(at.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
            }
            targets.push_back(TargetIn(at, writer));
            plains.push_back(at + "/plain");
            PutAs(targets.back(), "earlier", r.owner, kTeam, r.mode);
            if (r.list) {
              ASSERT_EQ(
                  ::setxattr(targets.back().c_str(), "system.posix_acl_access", r.list->data(), r.list->size(), 0), 0);
            }
          }
          all = targets;
          all.insert(all.end(), plains.begin(), plains.end());
          ASSERT_EQ(MakePlainFilesAs(kWriter, umask, plains), "made");
          std::vector<std::string> before, accessBefore;
          for (const User* user : users) before.push_back(WhatOpensFor(*user, all));
          for (const std::string& target : targets) accessBefore.push_back(AccessSaid(target));
          const std::string said = AsUser(kWriter, [&] {
            ::umask(umask);
            std::string answers;
            for (std::size_t i = 0; i < targets.size(); ++i)
              answers += WriteAs(writers[i], targets[i], dir_ / "program", dir_ / "writers/Smith.re1") + "\x1e";
            return answers;
          });
          std::vector<std::string> after;
          for (const User* user : users) after.push_back(WhatOpensFor(*user, targets));
          std::istringstream answers(said);
          for (std::size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(NameOf(writers[i]));
            std::string answer;
            std::getline(answers, answer, '\x1e');
            if (sticky && r.owner != kB) {
              EXPECT_NE(answer, "written");
              EXPECT_EQ(Contents(targets[i]), "earlier");
              EXPECT_EQ(AccessSaid(targets[i]), accessBefore[i]);
              continue;
            }
            ASSERT_EQ(answer, "written");
            EXPECT_NE(Contents(targets[i]), "earlier");
            for (std::size_t u = 0; u < std::size(users); ++u) {
              const std::string allowed = Shared(Opens(before[u], targets[i]), Opens(before[u], plains[i]));
              const std::string now = Opens(after[u], targets[i]);
              EXPECT_EQ(now, allowed) << "user " << users[u]->uid << " opens it " << now << ", both give " << allowed;
            }
            // A private file stays private.
            if (r.owner == kB && r.mode == 0600) {
              EXPECT_EQ(AccessSaid(targets[i]), "40002:40100 0600");
            }
          }
        }
      }
    }
  }
}

// A CL1 file, a Save As and a document written by a colleague over a file
// of the team's group (0660 or 0666) left in the team's set-group-ID folder
// by one who has gone (a user the machine does not know), or by a team
// mate, with the colleague's umask 002, 007 or 022; on a file system that
// keeps access lists, and on one that keeps none (as the test seam answers
// for it, as NTFS through ntfs-3g does). Nobody opens the new file further
// than both the file it replaced and a plain new file of the colleague's
// there let them, whatever groups the one who has gone turns out to be in;
// and the team's members open it exactly as both let them: a file of
// bits alone keeps the team's reading and writing, as the platform would
// give the one who has gone through those bits no more than either gives.
TEST_F(NewFileAccess, AFileWrittenOverOneOfAUserTheMachineDoesNotKnowKeepsTheTeamsAccess) {
  const User& colleague = kUserA;
  const User gone{47999, {47999}}, goneInTheTeam{47999, {47999, kTeam}};
  ASSERT_FALSE(GroupsOfTestUser(gone.uid).has_value());
  if (fileio::UserKnown(gone.uid)) GTEST_SKIP() << "the machine knows user " << gone.uid;
  // The colleague's own bill, which their Save As reads.
  fs::create_directory(dir_ / "colleagues");
  ASSERT_EQ(::chown((dir_ / "colleagues").c_str(), colleague.uid, colleague.uid), 0);
  PutAs(dir_ / "colleagues/Smith.re1", "the bill", colleague.uid, colleague.uid, 0600);
  const Writer writers[] = {Writer::kCL1, Writer::kSaveAs, Writer::kDocument};
  // The team's members (the team mate whose file it may be among them),
  // an outsider, and the one who has gone in the team and out of it.
  const struct Person {
    const User* user;
    bool aMember;
  } people[] = {{&kMember, true}, {&kUserB, true}, {&kOutsider, false}, {&gone, false}, {&goneInTheTeam, false}};
  for (const bool listsKept : {false, true}) {
    for (const uid_t owner : {gone.uid, kB}) {
      for (const mode_t mode : {mode_t{0660}, mode_t{0666}}) {
        for (const mode_t umask : {mode_t{002}, mode_t{007}, mode_t{022}}) {
          char said[40];
          std::snprintf(said, sizeof said, ", %04o, umask %03o", mode, umask);
          SCOPED_TRACE(std::string(listsKept ? "access lists kept" : "no access lists") + ", over a file of user " +
                       std::to_string(owner) + said);
          const std::string folder = MakeFolder(0, false, true);
          std::vector<std::string> targets, plains, all;
          for (const Writer writer : writers) {
            const std::string at = folder + "/" + std::to_string(targets.size());
            fs::create_directory(at);
            ASSERT_EQ(::chown(at.c_str(), 0, kTeam), 0);
            ASSERT_EQ(::chmod(at.c_str(), 02775), 0);
            targets.push_back(TargetIn(at, writer));
            plains.push_back(at + "/plain");
            PutAs(targets.back(), "earlier", owner, kTeam, mode);
          }
          all = targets;
          all.insert(all.end(), plains.begin(), plains.end());
          ASSERT_EQ(MakePlainFilesAs(colleague, umask, plains), "made");
          std::vector<std::string> before;
          for (const Person& person : people) before.push_back(WhatOpensFor(*person.user, all));
          const std::string answers = AsUser(colleague, [&] {
            ::umask(umask);
            if (!listsKept)
              SetFileFaultHook(
                  [](std::string_view step, const std::string&) { return step == "attributes" ? ENOTSUP : 0; });
            std::string written;
            for (std::size_t i = 0; i < targets.size(); ++i)
              written += WriteAs(writers[i], targets[i], dir_ / "program", dir_ / "colleagues/Smith.re1") + "\n";
            return written;
          });
          ASSERT_EQ(answers, "written\nwritten\nwritten\n");
          std::vector<std::string> after;
          for (const Person& person : people) after.push_back(WhatOpensFor(*person.user, targets));
          for (std::size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(NameOf(writers[i]));
            EXPECT_NE(Contents(targets[i]), "earlier");
            for (std::size_t p = 0; p < std::size(people); ++p) {
              const User& user = *people[p].user;
              const std::string both = Shared(Opens(before[p], targets[i]), Opens(before[p], plains[i]));
              const std::string now = Opens(after[p], targets[i]);
              EXPECT_EQ(Shared(now, both), now)
                  << "user " << user.uid << (user.groups.size() > 1 ? " of the team" : "") << " opens it " << now
                  << ", both give " << both << "; " << Access(targets[i]);
              if (people[p].aMember) {
                EXPECT_EQ(now, both) << "user " << user.uid << "; " << Access(targets[i]);
              }
            }
          }
        }
      }
    }
  }
}

// In a team's folder with the sticky bit, whose default access list keeps
// the reviewers out, a CL1 file and a Save As written over a file of the
// writer's own that everyone may read (so written as a save writes it,
// the writer's own at a name nobody else could have put it at) give the
// reviewers nothing that a plain new file there keeps from them; and no
// file made has an access list whose mask gives nothing, which the
// platform would never read.
TEST_F(NewFileAccess, AFileOfTheWritersOwnWrittenOverInAStickyFolderKeepsOutWhomANewFileThereKeepsOut) {
  constexpr gid_t kReviewers = 40103;
  const User reviewer{40005, {40005, kReviewers}};
  const std::string defaults = AccessList({{kUserObject, 7, kNobody},
                                           {kGroupObject, 7, kNobody},
                                           {0x08, 0, kReviewers},
                                           {kMask, 7, kNobody},
                                           {kOther, 5, kNobody}});
  const std::string theirsWithAList = AccessList(
      {{kUserObject, 6, kNobody},
       {kGroupObject, 7, kNobody},
       {0x08, 0, kReviewers},
       {kMask, 0, kNobody},
       {kOther, 4, kNobody}});
  const Writer writers[] = {Writer::kCL1, Writer::kSaveAs};
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "over a file whose list's mask gives nothing" : "over a file of bits alone");
    const std::string folder = MakeFolder(0, false, false, true);
    ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0), 0);
    std::vector<std::string> targets;
    for (const Writer writer : writers) {
      targets.push_back(TargetIn(folder, writer));
      PutAs(targets.back(), "earlier", kB, kTeam, 0604);
      if (listed) {
        ASSERT_EQ(::setxattr(targets.back().c_str(), "system.posix_acl_access", theirsWithAList.data(),
                             theirsWithAList.size(), 0),
                  0);
      }
    }
    const std::string plain = folder + "/plain";
    ASSERT_EQ(MakePlainFilesAs(kWriter, 022, {plain}), "made");
    ASSERT_EQ(OpensAs(reviewer, plain), "-");
    const std::string said = AsUser(kWriter, [&] {
      ::umask(022);
      std::string answers;
      for (std::size_t i = 0; i < targets.size(); ++i)
        answers += WriteAs(writers[i], targets[i], dir_ / "program", dir_ / "writers/Smith.re1") + "\n";
      return answers;
    });
    ASSERT_EQ(said, "written\nwritten\n");
    for (std::size_t i = 0; i < targets.size(); ++i) {
      SCOPED_TRACE(NameOf(writers[i]));
      EXPECT_NE(Contents(targets[i]), "earlier");
      EXPECT_EQ(OpensAs(reviewer, targets[i]), "-") << Access(targets[i]);
      // A list, where it has one, is one the platform reads.
      struct stat st {};
      ASSERT_EQ(::stat(targets[i].c_str(), &st), 0);
      if (Attributes(targets[i]).find("system.posix_acl_access") != std::string::npos) {
        EXPECT_NE(st.st_mode & 070, 0u) << Access(targets[i]);
      }
    }
  }
}

}  // namespace
}  // namespace qv
