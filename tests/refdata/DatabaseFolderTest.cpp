/*
 * The stored database path is resolved, chosen, reset and filled with new databases, using fake
 * settings, messages and a fake folder picker. The setting under kDatabasePathKey is the shared
 * state: GetDatabasePath reads and may rewrite it, SelectDatabasePath and CreateDatabases store a
 * picked folder, and ResetDatabasePath deletes it. Both database constructors depend on the same
 * lookup and throw when it finds no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/document/mdGetResourceData.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabaseCreation.h"
#include "refdata/mdDatabasePath.h"
#include "files/mdFileIO.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

class DatabaseFolder : public ::testing::Test {
 protected:
  DatabaseFolder() { fake.context.DataFolder = data.Path(); }
  std::string Stored() { return fake.settings.values.count(kDatabasePathKey) ? fake.settings.values[kDatabasePathKey] : "<none>"; }
  FakeContext fake;
  TempFolder data;   // the user's data folder
  TempFolder chosen; // a folder the user has chosen
};

TEST_F(DatabaseFolder, StoredPathLosesOneTrailingSeparatorAndIsWrittenBack) {
  // A backslash is an ordinary character in a POSIX file name, so this folder's name really ends
  // in one. It lets the last case below lose one of two backslashes and still name an existing
  // folder.
  std::filesystem::create_directory(chosen / "sub\\");
  const struct {
    std::string stored, expected;
  } cases[] = {
      {chosen.Path(), chosen.Path()},
      {chosen.Path() + "/", chosen.Path()},
      {chosen.Path() + "\\", chosen.Path()},
      {chosen.Path() + "//", chosen.Path() + "/"},  // one only, still the folder
      {chosen.Path() + "/sub\\\\", chosen.Path() + "/sub\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    fake.settings.values[kDatabasePathKey] = c.stored;
    EXPECT_EQ(GetDatabasePath(), c.expected);
    // The shortened path replaces the stored one, so each lookup takes off at most one separator:
    // a path ending in "//" is stored with "/", and looking that up again would leave none, as the
    // second case shows.
    EXPECT_EQ(Stored(), c.expected);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(DatabaseFolder, EmptyOrMissingValueGivesTheStandardFolderLaidDownWithFreshDatabases) {
  const std::string standard = data.Path() + "/Databases";
  EXPECT_EQ(StandardDatabasePath(), standard);
  for (const char* stored : {"<none>", ""}) {
    SCOPED_TRACE(stored);
    // The folder is removed before each round so that GetDatabasePath has to create it and both
    // files again.
    std::filesystem::remove_all(standard);
    fake.settings.values.erase(kDatabasePathKey);
    if (std::string(stored) != "<none>") fake.settings.values[kDatabasePathKey] = stored;
    EXPECT_EQ(GetDatabasePath(), standard);
    EXPECT_EQ(Stored(), standard);
    EXPECT_EQ(TempFolder::Get(standard + "/Preferences Database.qx1"),
              GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"));
    EXPECT_EQ(TempFolder::Get(standard + "/Solicitors Database.qx1"),
              GetResourceData("xmlPROSolicitorsDatabase", "QUORVELIXXML"));
  }
  // An existing standard folder is used as it is.
  TempFolder::Put(standard + "/Solicitors Database.qx1", "mine");
  // The loop has left the standard path in the settings, so this lookup finds a stored folder that
  // exists. It must not lay the templates over a database already in use.
  EXPECT_EQ(GetDatabasePath(), standard);
  EXPECT_EQ(TempFolder::Get(standard + "/Solicitors Database.qx1"), "mine");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(DatabaseFolder, MissingStoredFolderGivesFolderErrorEvenWhenTheStandardOneExists) {
  // With the standard folder present, a silent fall back to it would succeed and be noticed. The
  // lookup has to fail instead, so that users are not moved to other databases when their chosen
  // folder cannot be reached.
  std::filesystem::create_directory(data / "Databases");
  const std::string gone = chosen / "gone";
  fake.settings.values[kDatabasePathKey] = gone;
  EXPECT_EQ(GetDatabasePath(), std::nullopt);
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_TRUE(fake.messages.shown[0].platform);
  EXPECT_EQ(fake.messages.shown[0].title, "Folder Error");
  EXPECT_EQ(fake.messages.shown[0].text,
            "The folder " + gone + " does not exist. Please contact your system administrator");
  EXPECT_FALSE(FolderExists(gone));  // a chosen folder is never made
  // The setting survives the failure, so the same folder is found again once it is back.
  EXPECT_EQ(Stored(), gone);
}

TEST_F(DatabaseFolder, DatabasesCannotBeCreatedWithoutTheirFolder) {
  fake.settings.values[kDatabasePathKey] = chosen / "gone";
  // Each constructor looks the folder up for itself and shows its own error before throwing, hence
  // two messages in the end.
  EXPECT_THROW(clsPROSolcitiorsDatabase(), DatabaseFolderMissing);
  EXPECT_THROW(clsPROPreferencesDatabase(), DatabaseFolderMissing);
  EXPECT_EQ(fake.messages.shown.size(), 2u);
}

TEST_F(DatabaseFolder, SelectStoresAChosenFolderAndCancelChangesNothing) {
  fake.settings.values[kDatabasePathKey] = "before";
  // The fake picker has no folder set yet, which stands for the user cancelling.
  SelectDatabasePath();  // cancelled
  EXPECT_EQ(Stored(), "before");
  fake.platform.pickedFolder = chosen.Path();
  SelectDatabasePath();
  EXPECT_EQ(Stored(), chosen.Path());
  EXPECT_EQ(fake.platform.prompts,
            (std::vector<std::string>{"Please select a valid database folder", "Please select a valid database folder"}));
  EXPECT_TRUE(fake.messages.shown.empty());
  // Selecting a folder stores its path and writes no databases into it, unlike CreateDatabases.
  EXPECT_EQ(chosen.Names(), "");
}

TEST_F(DatabaseFolder, ResetAsksAndDeletesTheValueOnYesOnly) {
  for (MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
    // The path is stored afresh for each answer, so neither round depends on the other.
    fake.settings.values[kDatabasePathKey] = chosen.Path();
    fake.messages.shown.clear();
    fake.messages.answers = {answer};
    ResetDatabasePath();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Reset");
    EXPECT_EQ(fake.messages.shown[0].text,
              "This function will reset the database path to the standard setting. Are you sure you wish to "
              "continue?");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Stored(), answer == MessageResult::Yes ? "<none>" : chosen.Path());
  }
}

TEST_F(DatabaseFolder, CreateWritesBothTemplatesExactlyReplacingOldFilesAndReportsSuccess) {
  // Both files exist beforehand with other contents, so a create that kept or merged old data
  // would fail the exact comparisons below.
  TempFolder::Put(chosen / "Preferences Database.qx1", "<preferencesdatabase><log>True</log></preferencesdatabase>");
  TempFolder::Put(chosen / "Solicitors Database.qx1", "old");
  fake.platform.pickedFolder = chosen.Path();
  CreateDatabases();
  EXPECT_EQ(fake.platform.prompts, std::vector<std::string>{"Please select or create a database folder"});
  EXPECT_EQ(TempFolder::Get(chosen / "Preferences Database.qx1"),
            GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"));
  // The solicitors template is spelled out byte for byte, which pins its CRLF line ends and the
  // absence of a final line break.
  EXPECT_EQ(TempFolder::Get(chosen / "Solicitors Database.qx1"),
            "<solicitorsdatabase>\r\n\r\n<solicitors>\r\n</solicitors>\r\n\r\n</solicitorsdatabase>");
  // The folder holds the two databases and nothing else, so no working file may be left behind by
  // the save.
  EXPECT_EQ(chosen.Names(), "Preferences Database.qx1|Solicitors Database.qx1");
  EXPECT_EQ(Stored(), chosen.Path());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, "The databases have been created successfully");
  EXPECT_EQ(fake.messages.shown[0].title, "Databases");

  // The two new files load as the databases.
  clsPROPreferencesDatabase preferences;
  clsPROSolcitiorsDatabase solicitors;
  EXPECT_EQ(preferences.DefaultVATRate(), "17.50");
  EXPECT_TRUE(solicitors.SolicitorsCollection().empty());
}

TEST_F(DatabaseFolder, CreateCancelledChangesNothing) {
  fake.settings.values[kDatabasePathKey] = "before";
  CreateDatabases();
  EXPECT_EQ(Stored(), "before");
  EXPECT_EQ(chosen.Names(), "");
  // Cancelling is silent: no error and no success message.
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(DatabaseFolder, CreateReportsNoSuccessWhenAWriteFailed) {
  for (const char* failing : {"Preferences Database.qx1", "Solicitors Database.qx1"}) {
    SCOPED_TRACE(failing);
    fake.messages.shown.clear();
    fake.platform.pickedFolder = chosen.Path();
    // A non-zero return makes the named file step fail. The hook matches on part of the path, so
    // one database fails in each round while writes to the other go through.
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      return step == "write" && path.find(failing) != std::string::npos ? 28 : 0;
    });
    CreateDatabases();
    // The hook is removed before the checks because a failed ASSERT leaves the test at once, and
    // the hook refers to a loop variable that would then be gone.
    SetFileFaultHook(nullptr);
    // One message in all means the write error is reported and the success message is held back.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "File Not Saved");
    // The path is stored even when a write fails. The first round shows this, since nothing was
    // stored before it.
    EXPECT_EQ(Stored(), chosen.Path());
  }
}

}  // namespace
}  // namespace qv
