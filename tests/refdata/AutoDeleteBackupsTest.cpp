/*
 * Old backups are cleared from temporary folders here, and the tests check which files survive.
 * Files are written with TempFolder::Put and then back-dated with Age, in that order because
 * writing sets a fresh change time. The first two tests call DeleteOldBackupsIn with a folder and
 * a date, while the last goes through DeleteOldBackups, which takes both from the fake context's
 * preferences and clock.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdAutoDeleteBackups.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

// Sets a file's (or link's own) last change to noon, days before the date.
void Age(const std::string& path, const LocalDateTime& today, int days) {
  // The day may go far below 1, because mktime normalises it: 11 December less 61 days is day -50,
  // which becomes 11 October. Setting tm_isdst to -1 lets mktime work out whether summer time
  // applied on that date, so the result stays at noon local time.
  std::tm when{};
  when.tm_year = today.year - 1900;
  when.tm_mon = today.month - 1;
  when.tm_mday = today.day - days;
  when.tm_hour = 12;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const timespec times[2] = {{t, 0}, {t, 0}};
  // AT_SYMLINK_NOFOLLOW dates a link itself; without it the link's target would be changed
  // instead.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

const LocalDateTime kToday{2026, 12, 11, 9, 30, 0};

// The age limit lies between 60 and 61 days: Recent.re1 at 60 stays and Case.re1 at 61 goes. The
// extension matches in either case but needs its dot, so "oldre1" and "Procedure1" stay, as do the
// longer "Case.re1a" and the bare ".re1", which has no name before the extension.
TEST(AutoDeleteBackups, DeletesOnlyOldRegularRe1FilesDirectlyInTheFolder) {
  TempFolder backups;
  TempFolder elsewhere;
  const struct {
    const char* name;
    int days;
    bool deleted;
  } files[] = {
      {"Case.re1", 61, true},       {"Other.RE1", 400, true},   {"Recent.re1", 60, false},
      {"Today.re1", 0, false},      {"notes.txt", 100, false},  {"oldre1", 100, false},
      {"Procedure1", 100, false},   {"Case.re1a", 100, false},  {".re1", 100, false},
  };
  for (const auto& f : files) {
    TempFolder::Put(backups / f.name, "x");
    Age(backups / f.name, kToday, f.days);
  }
  // A folder and a link named like backups, and an old backup below a
  // sub-folder, all stay; so does the file a link names.
  std::filesystem::create_directory(backups / "Folder.re1");
  Age(backups / "Folder.re1", kToday, 100);
  std::filesystem::create_directory(backups / "sub");
  TempFolder::Put(backups / "sub/Deep.re1", "x");
  Age(backups / "sub/Deep.re1", kToday, 100);
  TempFolder::Put(elsewhere / "Target.re1", "x");
  Age(elsewhere / "Target.re1", kToday, 100);
  std::filesystem::create_symlink(elsewhere / "Target.re1", backups / "Link.re1");
  // Link and target are both 100 days old, so age cannot be what keeps either of them.
  Age(backups / "Link.re1", kToday, 100);

  EXPECT_EQ(DeleteOldBackupsIn(backups.Path(), kToday), 2);
  for (const auto& f : files) EXPECT_EQ(TempFolder::Get(backups / f.name) == "<none>", f.deleted) << f.name;
  EXPECT_TRUE(std::filesystem::is_directory(backups / "Folder.re1"));
  EXPECT_EQ(TempFolder::Get(backups / "sub/Deep.re1"), "x");
  EXPECT_TRUE(std::filesystem::is_symlink(backups / "Link.re1"));
  EXPECT_EQ(TempFolder::Get(elsewhere / "Target.re1"), "x");
}

// In a backup folder the team shares, another user's old backups are
// theirs: only the user's own go.
TEST(AutoDeleteBackups, LeavesAnotherUsersBackups) {
  // Giving a file to another owner needs superuser rights, so the test is skipped for ordinary
  // users.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs the superuser";
  TempFolder backups;
  TempFolder::Put(backups / "Mine.re1", "x");
  TempFolder::Put(backups / "Theirs.re1", "x");
  ASSERT_EQ(::chown((backups / "Theirs.re1").c_str(), 40004, 40004), 0);
  for (const char* name : {"Mine.re1", "Theirs.re1"}) Age(backups / name, kToday, 100);
  EXPECT_EQ(DeleteOldBackupsIn(backups.Path(), kToday), 1);
  EXPECT_EQ(TempFolder::Get(backups / "Mine.re1"), "<none>");
  EXPECT_EQ(TempFolder::Get(backups / "Theirs.re1"), "x");
}

// Each step changes one condition on the way to a run: no preferences, then a valid folder with
// deletion off, then deletion on with a missing folder, then both in place. Case.re1 is old enough
// throughout, so its survival shows that the condition under test stopped the deletion.
TEST(AutoDeleteBackups, RunsOnlyWhenSwitchedOnWithAFolderThatExists) {
  FakeContext fake;
  TempFolder folder;
  TempFolder backups;
  fake.context.DataFolder = folder.Path();
  fake.settings.values[kDatabasePathKey] = folder.Path();
  fake.platform.now = kToday;
  DeleteOldBackups();  // no preferences: nothing happens
  fake.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  fake.messages.shown.clear();  // the database folder holds no file
  auto& preferences = *fake.databases.PreferencesDatabase;
  TempFolder::Put(backups / "Case.re1", "x");
  Age(backups / "Case.re1", kToday, 61);

  preferences.AutoBackupPath(backups.Path());
  DeleteOldBackups();  // switched off
  EXPECT_EQ(TempFolder::Get(backups / "Case.re1"), "x");

  preferences.AutoDeleteBackups(true);
  preferences.AutoBackupPath(backups / "gone");
  DeleteOldBackups();  // no such folder
  EXPECT_EQ(TempFolder::Get(backups / "Case.re1"), "x");

  preferences.AutoBackupPath(backups.Path());
  DeleteOldBackups();
  EXPECT_EQ(TempFolder::Get(backups / "Case.re1"), "<none>");
  // A missing backup folder is passed over without telling the user.
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
