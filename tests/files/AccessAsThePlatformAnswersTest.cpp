// Who may read and write a file, as the file routines tell it, against what
// the platform itself answers when each person opens it: random access
// lists (none; a mask that gives nothing, some or all; users and groups
// named; the file's own group) on files on the machine's disk and in
// memory, opened by people in every relation to them (the owner, a user
// named, a member of the file's group, of a group named, of both, of
// neither). And a file made under random guards gives nobody more than
// every guard gives them, as the platform answers for each, whether the
// file system keeps access lists or none.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/mdFileAccess.h"
#include "files/mdFileIOInternals.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using fileio::AccessEntry;

// The groups of the cases: the files' own, and others named.
constexpr gid_t kFilesGroup = 40101, kNamedGroup = 40102, kReviewers = 40103, kNobodysGroup = 40109;

/// The people who open the files, and the groups each is in (the first
/// their own).
const User kPeople[] = {
    {40011, {40011}},                             // the owner of the files
    {40012, {40012, kFilesGroup}},                // a user a list names, also of the files' group
    {40013, {40013, kFilesGroup}},                // a member of the files' group
    {40014, {40014, kNamedGroup}},                // a member of a group a list names
    {40015, {40015, kFilesGroup, kNamedGroup}},   // a member of both
    {40016, {40016}},                             // a member of neither
};

/// The groups of the cases' people, for the file routines (the machine's
/// user database knows none of them), and of the tests' usual users.
std::optional<std::vector<gid_t>> GroupsOfThesePeople(uid_t uid) {
  for (const User& person : kPeople)
    if (person.uid == uid) return person.groups;
  return GroupsOfTestUser(uid);
}

/// Whether the file system of folder keeps access lists.
bool KeepsAccessLists(const std::string& folder) {
  const std::string probe = folder + "/probe";
  TempFolder::Put(probe, "");
  const std::string list = fileio::AccessListBytes({{fileio::kOwnerEntry, 6, fileio::kNoId},
                                                     {fileio::kUserEntry, 4, 40016},
                                                     {fileio::kGroupOwnerEntry, 4, fileio::kNoId},
                                                     {fileio::kMaskEntry, 4, fileio::kNoId},
                                                     {fileio::kOtherEntry, 0, fileio::kNoId}});
  const bool kept = ::setxattr(probe.c_str(), fileio::kAccessListName, list.data(), list.size(), 0) == 0;
  fs::remove(probe);
  return kept;
}

/// The rights a person's opening stands for ("rw": 06).
std::uint16_t RightsOf(const std::string& how) {
  return static_cast<std::uint16_t>((how.find('r') != std::string::npos ? 04 : 0) |
                                    (how.find('w') != std::string::npos ? 02 : 0));
}

std::string Said(std::uint16_t rights) {
  const std::string how = std::string(rights & 04 ? "r" : "") + (rights & 02 ? "w" : "");
  return how.empty() ? "-" : how;
}

/// The access of the file at path, for a failure's words: owner:group, and
/// its entries ("u::rw- u:40005:r-- g::--- m::r-- o::r--").
std::string AccessOfSaid(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "<none>";
  std::string said = std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
  for (const AccessEntry& e : fileio::AccessOf(-1, path, st)) {
    const char* tag = e.tag == fileio::kOwnerEntry      ? "u:"
                      : e.tag == fileio::kUserEntry      ? "u:"
                      : e.tag == fileio::kGroupOwnerEntry ? "g:"
                      : e.tag == fileio::kGroupEntry     ? "g:"
                      : e.tag == fileio::kMaskEntry      ? "m:"
                                                         : "o:";
    said += std::string(" ") + tag + (e.id == fileio::kNoId ? std::string() : std::to_string(e.id)) + ":" +
            (e.permissions & 4 ? "r" : "-") + (e.permissions & 2 ? "w" : "-");
  }
  return said;
}

/// The access list of the file at path as the file routines read it (its
/// bits where it has none).
fileio::AccessOfAFile AccessAt(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return fileio::AccessOfFile(-1, path, st);
}

/// A random access list: random bits where it has none; else users and
/// groups named (among those of the cases and others nobody is), and a mask
/// that gives nothing, some or all.
std::vector<AccessEntry> RandomList(std::mt19937& random) {
  const auto bits = [&] { return static_cast<std::uint16_t>(random() % 8); };
  std::vector<AccessEntry> entries{{fileio::kOwnerEntry, bits(), fileio::kNoId},
                                   {fileio::kGroupOwnerEntry, bits(), fileio::kNoId},
                                   {fileio::kOtherEntry, bits(), fileio::kNoId}};
  if (random() % 5 == 0) return entries;
  for (const uid_t uid : {uid_t{40012}, uid_t{40014}, uid_t{40099}})
    if (random() % 2) entries.push_back({fileio::kUserEntry, bits(), uid});
  for (const gid_t gid : {kNamedGroup, kNobodysGroup})
    if (random() % 2) entries.push_back({fileio::kGroupEntry, bits(), gid});
  if (entries.size() == 3) entries.push_back({fileio::kGroupEntry, bits(), kNamedGroup});
  const std::uint16_t mask = random() % 3 == 0 ? 0 : random() % 2 ? 07 : bits();
  entries.push_back({fileio::kMaskEntry, mask, fileio::kNoId});
  return entries;
}

class AccessAsThePlatformAnswers : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    SetUserGroupsHookForTesting(GroupsOfThesePeople);
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    if (!KeepsAccessLists(dir_.Path())) GTEST_SKIP() << "the file system keeps no access lists";
  }
  void TearDown() override { SetUserGroupsHookForTesting(GroupsOfTestUser); }

  // On the machine's disk, and in memory.
  TempFolder dir_{GetParam() ? TempFolder::MemoryBacked() : fs::temp_directory_path()};
};

// 2,000 random lists, each opened by the six people: what the routines
// say each may do is what the platform lets them do, to the bit.
TEST_P(AccessAsThePlatformAnswers, WhatEachMayDoIsWhatThePlatformAnswers) {
  std::mt19937 random(20261217);
  constexpr int kLists = 2000;
  std::vector<std::string> paths;
  std::vector<std::string> lists;
  for (int i = 0; i < kLists; ++i) {
    const std::string path = dir_ / std::to_string(i);
    TempFolder::Put(path, "x");
    ASSERT_EQ(::chown(path.c_str(), kPeople[0].uid, kFilesGroup), 0);
    const auto entries = RandomList(random);
    const std::string bytes = fileio::AccessListBytes(entries);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::setxattr(path.c_str(), fileio::kAccessListName, bytes.data(), bytes.size(), 0), 0) << i;
    paths.push_back(path);
  }
  int disagreements = 0;
  for (const User& person : kPeople) {
    const std::vector<std::string> opened = HowEachOpensFor(person, paths);
    ASSERT_EQ(opened.size(), paths.size()) << "as " << person.uid;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const fileio::AccessOfAFile access = AccessAt(paths[i]);
      const std::uint16_t said =
          fileio::PermissionsOf(access.entries, access.owner, access.group, person.uid, person.groups) & 06;
      const std::uint16_t of = access.Of(person.uid) & 06;
      const std::uint16_t platform = RightsOf(opened[i]);
      if (said != platform || of != platform) {
        if (++disagreements <= 10)
          ADD_FAILURE() << "list " << i << " (" << AccessOfSaid(paths[i]) << "), as " << person.uid
                        << ": the routines say " << Said(said) << " (" << Said(of)
                        << " of the file's access), the platform " << Said(platform);
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// The guards of a file made, each a file (what a plain new file of the
// writer's there has, made as any program makes it, stands for (a)), and
// the file made under them by the file routines, as the writer.
struct GuardedCase {
  std::string folder;
  mode_t umask = 022;
  bool aNewFileThere = false;
  std::vector<std::string> guards;  // (b), (c), (d) as they apply
  bool standsFor = false;           // the last of guards is the file it stands for
  bool itsOwnerKeeps = false;
  std::string plain, made;
  std::string madeWithoutAList;  // made under the same guards where no list can be given
};

/// A random file of the cases: owned by any of the people (the writer
/// among them, one the machine does not know too), of any of the groups,
/// with any bits, and most with a list naming some of them.
void PutRandomFile(const std::string& path, std::mt19937& random) {
  static const uid_t owners[] = {kA, kB, kC, kD, 40005, 47999};
  static const gid_t groups[] = {kTeam, kReviewers, kC, kB};
  TempFolder::Put(path, "guard");
  ASSERT_EQ(::chown(path.c_str(), owners[random() % 6], groups[random() % 4]), 0);
  ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(random() % 0777) & 0666), 0);
  if (random() % 3 == 0) return;
  const auto bits = [&] { return static_cast<std::uint16_t>(random() % 8 & 06); };
  std::vector<AccessEntry> entries{{fileio::kOwnerEntry, bits(), fileio::kNoId},
                                   {fileio::kGroupOwnerEntry, bits(), fileio::kNoId},
                                   {fileio::kOtherEntry, bits(), fileio::kNoId}};
  for (const uid_t uid : {kA, kC, kD, uid_t{40005}, uid_t{47999}})
    if (random() % 3 == 0) entries.push_back({fileio::kUserEntry, bits(), uid});
  for (const gid_t gid : {kTeam, kReviewers})
    if (random() % 3 == 0) entries.push_back({fileio::kGroupEntry, bits(), gid});
  if (entries.size() > 3)
    entries.push_back({fileio::kMaskEntry, random() % 3 == 0 ? std::uint16_t{0} : bits(), fileio::kNoId});
  const std::string bytes = fileio::AccessListBytes(entries);
  ASSERT_EQ(::setxattr(path.c_str(), fileio::kAccessListName, bytes.data(), bytes.size(), 0), 0) << path;
}

// 400 files made under random guards, in folders with and without the
// set-group-ID bit and a default access list, by a writer of any umask,
// each made twice: as the file system gives it an access list, and where
// none can be given (as the test seam answers for a file system that keeps
// none). Everybody but the writer (and the owner of the file it stands
// for, who keeps what that file gives them) opens either file made no
// further than they open every guard; the user the machine does not know
// so too, whether in the team or not. The first case is a colleague's file
// written over one of theirs that everyone but the reviewers may read: the
// reviewers may not read what is made.
TEST_P(AccessAsThePlatformAnswers, AFileMadeUnderGuardsGivesNobodyMoreThanEveryGuard) {
  std::mt19937 random(1217);
  const User reviewer{40005, {40005, kReviewers}}, both{40006, {40006, kTeam, kReviewers}},
      unknown{47999, {47999}}, unknownInTheTeam{47999, {47999, kTeam}};
  const User* people[] = {&kUserA, &kUserC, &kUserD, &reviewer, &both, &unknown, &unknownInTheTeam};
  // Folders of the team: with and without the set-group-ID bit, and with a
  // default list that gives the team all and the reviewers nothing.
  std::vector<std::string> folders;
  for (int f = 0; f < 4; ++f) {
    const std::string folder = dir_ / ("team" + std::to_string(f));
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(folder.c_str(), (f % 2 ? 02775 : 0775)), 0);
    if (f >= 2) {
      const std::string defaults = fileio::AccessListBytes(
          {{fileio::kOwnerEntry, 7, fileio::kNoId}, {fileio::kGroupOwnerEntry, 7, fileio::kNoId},
           {fileio::kGroupEntry, 0, kReviewers}, {fileio::kMaskEntry, 7, fileio::kNoId},
           {fileio::kOtherEntry, 5, fileio::kNoId}});
      ASSERT_EQ(::setxattr(folder.c_str(), fileio::kDefaultAccessListName, defaults.data(), defaults.size(), 0), 0);
    }
    folders.push_back(folder);
  }
  std::vector<GuardedCase> cases;
  {
    // The colleague's own file, 0604, of the reviewers' group, in the
    // team's set-group-ID folder, written over with umask 022.
    GuardedCase first;
    first.folder = folders[1];
    first.aNewFileThere = true;
    first.guards.push_back(first.folder + "/0.guard0");
    TempFolder::Put(first.guards[0], "guard");
    ASSERT_EQ(::chown(first.guards[0].c_str(), kB, kReviewers), 0);
    ASSERT_EQ(::chmod(first.guards[0].c_str(), 0604), 0);
    cases.push_back(first);
  }
  for (int i = 1; i < 400; ++i) {
    GuardedCase c;
    c.folder = folders[random() % folders.size()];
    c.umask = std::vector<mode_t>{022, 077, 007, 002}[random() % 4];
    c.aNewFileThere = random() % 2;
    // The file it replaces and the file at the bill's name (none, one or
    // both), and the file it stands for last.
    c.standsFor = random() % 2;
    const int guards = std::min(static_cast<int>(random() % 3) + (c.standsFor || !c.aNewFileThere ? 1 : 0),
                                c.standsFor ? 3 : 2);
    c.standsFor = c.standsFor && guards > 0;
    for (int g = 0; g < guards; ++g) {
      c.guards.push_back(c.folder + "/" + std::to_string(i) + ".guard" + std::to_string(g));
      PutRandomFile(c.guards.back(), random);
    }
    c.itsOwnerKeeps = c.standsFor && random() % 2;
    cases.push_back(c);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    cases[i].plain = cases[i].folder + "/" + std::to_string(i) + ".plain";
    cases[i].made = cases[i].folder + "/" + std::to_string(i) + ".made";
    cases[i].madeWithoutAList = cases[i].folder + "/" + std::to_string(i) + ".unlisted";
  }
  // The writer makes each file under its guards, and a plain new file of
  // theirs beside it, in one child.
  const std::string written = AsUser(kUserB, [&] {
    std::string said;
    for (const GuardedCase& c : cases) {
      ::umask(c.umask);
      const int plain = ::open(c.plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (plain >= 0) ::close(plain);
      fileio::Folder folder{Hold(::open(c.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), c.folder};
      const fileio::Place place{folder, fs::path(c.made).filename().string()};
      fileio::Guards guards;
      guards.aNewFileThere = c.aNewFileThere;
      for (std::size_t g = 0; g < c.guards.size(); ++g) {
        HeldDescriptor held = Hold(::open(c.guards[g].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (c.standsFor && g + 1 == c.guards.size()) guards.standsFor = held;
        else if (g == 0) guards.replaced = held;
        else if (g == 1) guards.standsForAtItsName = held;
      }
      guards.itsOwnerKeeps = c.itsOwnerKeeps;
      for (const bool listsKept : {true, false}) {
        const fileio::Place at =
            listsKept ? place : place.Beside(fs::path(c.madeWithoutAList).filename().string());
        const int fd = ::openat(folder.get(), at.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 || plain < 0) return std::string("not made: ") + at.Path();
        (void)::fchmod(fd, 0600);
        if (!listsKept)
          SetFileFaultHook(
              [](std::string_view step, const std::string&) { return step == "attributes" ? ENOTSUP : 0; });
        fileio::GiveAccessUnder(guards, fd, at);
        SetFileFaultHook(nullptr);
        ::close(fd);
      }
    }
    return said;
  });
  ASSERT_EQ(written, "");
  std::vector<std::string> all;
  for (const GuardedCase& c : cases) {
    all.push_back(c.made);
    all.push_back(c.madeWithoutAList);
    all.push_back(c.plain);
    all.insert(all.end(), c.guards.begin(), c.guards.end());
  }
  int gained = 0;
  for (const User* person : people) {
    const std::vector<std::string> opened = HowEachOpensFor(*person, all);
    ASSERT_EQ(opened.size(), all.size()) << "as " << person->uid;
    std::size_t at = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const GuardedCase& c = cases[i];
      const std::uint16_t plain = RightsOf(opened[at + 2]);
      std::uint16_t everyGuard = c.aNewFileThere ? plain : 06;
      for (std::size_t g = 0; g < c.guards.size(); ++g) everyGuard &= RightsOf(opened[at + 3 + g]);
      struct stat bill {};
      const bool keeper = c.itsOwnerKeeps && ::stat(c.guards.back().c_str(), &bill) == 0 && bill.st_uid == person->uid;
      if (keeper) everyGuard = RightsOf(opened[at + 2 + c.guards.size()]);
      for (const bool listsKept : {true, false}) {
        const std::string& path = listsKept ? c.made : c.madeWithoutAList;
        const std::uint16_t made = RightsOf(opened[listsKept ? at : at + 1]);
        if ((made & ~everyGuard) != 0 && ++gained <= 10)
          ADD_FAILURE() << "case " << i << (listsKept ? "" : " (no list given)") << ": " << person->uid
                        << (person->groups.size() > 1 ? " (in a group of theirs)" : "") << " opens the file made "
                        << Said(made) << ", every guard gives " << Said(everyGuard) << "; made " << AccessOfSaid(path)
                        << ", guards "
                        << (c.aNewFileThere ? AccessOfSaid(c.plain) + " (a new file there), " : std::string()) << [&] {
                             std::string guards;
                             for (const std::string& g : c.guards) guards += AccessOfSaid(g) + "; ";
                             return guards;
                           }();
        if (i == 0 && person == &reviewer) {
          EXPECT_EQ(Said(made), "-") << "the reviewer reads " << AccessOfSaid(path);
        }
      }
      at += 3 + c.guards.size();
    }
  }
  EXPECT_EQ(gained, 0);
}

// Where no access list can be given (a file system that keeps none, as
// the test seam answers), a file that is to keep a group out while everyone
// else reads it gives everyone else nothing rather than let the group in:
// a colleague's file made over one of theirs that everyone but the
// reviewers may read, in the team's folder.
TEST_P(AccessAsThePlatformAnswers, WhereNoListCanBeGivenEveryoneElseIsNarrowedNeverTheGroupLetIn) {
  const User reviewer{40005, {40005, kReviewers}};
  const std::string folder = dir_ / "team";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  const std::string theirs = folder + "/Claim.cl1", made = folder + "/made";
  TempFolder::Put(theirs, "guard");
  ASSERT_EQ(::chown(theirs.c_str(), kB, kReviewers), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0604), 0);
  for (const bool listsKept : {true, false}) {
    SCOPED_TRACE(listsKept ? "a file system that keeps access lists" : "one that keeps none");
    fs::remove(made);
    const std::string written = AsUser(kUserB, [&] {
      ::umask(022);
      if (!listsKept)
        SetFileFaultHook([](std::string_view step, const std::string&) { return step == "attributes" ? ENOTSUP : 0; });
      fileio::Folder held{Hold(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), folder};
      fileio::Guards guards;
      guards.aNewFileThere = true;
      guards.replaced = Hold(::open(theirs.c_str(), O_RDONLY | O_CLOEXEC));
      const int fd = ::openat(held.get(), "made", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return std::string("not made");
      (void)::fchmod(fd, 0600);
      fileio::GiveAccessUnder(guards, fd, {held, "made"});
      ::close(fd);
      return std::string("made");
    });
    ASSERT_EQ(written, "made");
    EXPECT_EQ(OpensAs(reviewer, made), "-") << AccessOfSaid(made);
    EXPECT_EQ(OpensAs(kUserC, made), listsKept ? "r" : "-") << AccessOfSaid(made);
  }
}

// Where no access list can be given, a user the guards keep out narrows
// only the bits the platform would judge them by: an outsider (of no group
// of the file) given nothing takes everyone else's, not the team's. A
// colleague's file made over one that keeps the outsider out, in the
// team's folder, lets the team go on writing it, and the outsider nothing.
TEST_P(AccessAsThePlatformAnswers, WhereNoListCanBeGivenTheGroupKeepsWhatNobodyGainsBy) {
  const std::string folder = dir_ / "team";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, kTeam), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  const std::string theirs = folder + "/Smith.re1", made = folder + "/made";
  TempFolder::Put(theirs, "guard");
  ASSERT_EQ(::chown(theirs.c_str(), kB, kTeam), 0);
  const std::string list = fileio::AccessListBytes({{fileio::kOwnerEntry, 6, fileio::kNoId},
                                                     {fileio::kUserEntry, 0, kC},
                                                     {fileio::kGroupOwnerEntry, 6, fileio::kNoId},
                                                     {fileio::kMaskEntry, 6, fileio::kNoId},
                                                     {fileio::kOtherEntry, 4, fileio::kNoId}});
  ASSERT_EQ(::setxattr(theirs.c_str(), fileio::kAccessListName, list.data(), list.size(), 0), 0);
  for (const bool listsKept : {true, false}) {
    SCOPED_TRACE(listsKept ? "a file system that keeps access lists" : "one that keeps none");
    fs::remove(made);
    const std::string written = AsUser(kUserB, [&] {
      ::umask(002);
      if (!listsKept)
        SetFileFaultHook([](std::string_view step, const std::string&) { return step == "attributes" ? ENOTSUP : 0; });
      fileio::Folder held{Hold(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), folder};
      fileio::Guards guards;
      guards.aNewFileThere = true;
      guards.replaced = Hold(::open(theirs.c_str(), O_RDONLY | O_CLOEXEC));
      const int fd = ::openat(held.get(), "made", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return std::string("not made");
      (void)::fchmod(fd, 0600);
      fileio::GiveAccessUnder(guards, fd, {held, "made"});
      ::close(fd);
      return std::string("made");
    });
    ASSERT_EQ(written, "made");
    EXPECT_EQ(OpensAs(kUserD, made), "rw") << AccessOfSaid(made);
    EXPECT_EQ(OpensAs(kUserC, made), "-") << AccessOfSaid(made);
  }
}

/// Puts at path a file of owner's and of group with entries (an access
/// list where they name anybody, else the bits alone).
void PutWithEntries(const std::string& path, uid_t owner, gid_t group, const std::vector<AccessEntry>& entries) {
  TempFolder::Put(path, "x");
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const std::string bytes = fileio::AccessListBytes(entries);
  ASSERT_EQ(::setxattr(path.c_str(), fileio::kAccessListName, bytes.data(), bytes.size(), 0), 0) << path;
}

// 600 pairs of files: a bill, most naming groups it gives less than
// everyone else, and a copy of it as another's save might have left it
// (another owner and group, each of its entries the bill's narrowed or
// not, users and groups named or not). Where the routines say the copy
// gives nobody more than the bill (as a save judges another's copy before
// it writes into it), nobody but the copy's owner opens the copy further
// than the bill, as the platform answers each of the six people; and a
// copy that differs from the bill in its owner alone is judged so.
TEST_P(AccessAsThePlatformAnswers, ACopyTheRoutinesSayGivesNobodyMoreGivesNobodyMore) {
  std::mt19937 random(20261218);
  const uid_t owners[] = {40011, 40012, 40013, 40016};
  const gid_t groups[] = {kFilesGroup, kNamedGroup, kReviewers};
  const auto bits = [&] { return static_cast<std::uint16_t>(random() % 8 & 06); };
  constexpr int kPairs = 600;
  struct Pair {
    uid_t billsOwner, copysOwner;
    std::string bill, copy;
    bool sameButOwner;
  };
  std::vector<Pair> pairs;
  std::vector<std::string> paths;
  for (int i = 0; i < kPairs; ++i) {
    Pair pair{owners[random() % 4], owners[random() % 4], dir_ / ("bill" + std::to_string(i)),
              dir_ / ("copy" + std::to_string(i)), random() % 6 == 0};
    const gid_t billsGroup = groups[random() % 3];
    const std::uint16_t other = bits();
    std::vector<AccessEntry> bill{{fileio::kOwnerEntry, 06, fileio::kNoId},
                                  {fileio::kGroupOwnerEntry, bits(), fileio::kNoId},
                                  {fileio::kOtherEntry, other, fileio::kNoId}};
    for (const uid_t uid : {uid_t{40012}, uid_t{40014}})
      if (uid != pair.billsOwner && random() % 3 == 0) bill.push_back({fileio::kUserEntry, bits(), uid});
    // Most name a group given less than everyone else.
    for (const gid_t gid : groups)
      if (gid != billsGroup && random() % 2)
        bill.push_back({fileio::kGroupEntry, static_cast<std::uint16_t>(random() % 3 ? other & bits() : bits()), gid});
    bill.push_back({fileio::kMaskEntry, 06, fileio::kNoId});
    // The copy: the bill's entries, each narrowed or not; now and then
    // another user or group named, or one left out.
    std::vector<AccessEntry> copy;
    for (const AccessEntry& e : bill) {
      if (pair.sameButOwner) {
        copy.push_back(e);
        continue;
      }
      if ((e.tag == fileio::kUserEntry || e.tag == fileio::kGroupEntry) && random() % 5 == 0) continue;
      copy.push_back(e);
      if (e.tag != fileio::kMaskEntry && random() % 3 == 0) copy.back().permissions &= bits();
    }
    if (!pair.sameButOwner) {
      if (random() % 4 == 0) copy.push_back({fileio::kUserEntry, bits(), 40016});
      if (random() % 4 == 0 && billsGroup != kNobodysGroup) copy.push_back({fileio::kGroupEntry, bits(), kNobodysGroup});
    }
    if (pair.sameButOwner && pair.copysOwner != pair.billsOwner) {
      // The bill's owner named, as a save names them in its copy.
      std::erase_if(copy, [&](const AccessEntry& e) { return e.tag == fileio::kUserEntry && e.id == pair.copysOwner; });
      copy.push_back({fileio::kUserEntry, 06, pair.billsOwner});
    }
    PutWithEntries(pair.bill, pair.billsOwner, billsGroup, bill);
    PutWithEntries(pair.copy, pair.copysOwner, pair.sameButOwner ? billsGroup : groups[random() % 3], copy);
    paths.push_back(pair.bill);
    paths.push_back(pair.copy);
    pairs.push_back(std::move(pair));
  }
  std::vector<std::vector<std::string>> opened;
  for (const User& person : kPeople) {
    opened.push_back(HowEachOpensFor(person, paths));
    ASSERT_EQ(opened.back().size(), paths.size()) << "as " << person.uid;
  }
  int judgedNoMore = 0, wrong = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& pair = pairs[i];
    const bool noMore = fileio::GivesNobodyMore(AccessAt(pair.copy), AccessAt(pair.bill));
    if (pair.sameButOwner) {
      EXPECT_TRUE(noMore) << "the bill " << AccessOfSaid(pair.bill) << ", the copy " << AccessOfSaid(pair.copy);
    }
    if (!noMore) continue;
    ++judgedNoMore;
    for (std::size_t p = 0; p < std::size(kPeople); ++p) {
      if (kPeople[p].uid == pair.copysOwner) continue;
      const std::uint16_t bill = RightsOf(opened[p][2 * i]), copy = RightsOf(opened[p][2 * i + 1]);
      if ((copy & ~bill) != 0 && ++wrong <= 10)
        ADD_FAILURE() << "the bill " << AccessOfSaid(pair.bill) << ", the copy " << AccessOfSaid(pair.copy) << ": "
                      << kPeople[p].uid << " opens the copy " << Said(copy) << ", the bill " << Said(bill);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(judgedNoMore, kPairs / 5);
}

INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, AccessAsThePlatformAnswers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "InMemory" : "OnDisk");
                         });

}  // namespace
}  // namespace qv
