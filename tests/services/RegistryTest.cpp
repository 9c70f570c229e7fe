/*
 * Checks the registry functions at two levels. The Registry tests call ReadRegKey, WriteRegKey and
 * DeleteRegKey over a fake store and look at the result, the message box and the log. The
 * SettingsFile tests use IniSettingsStore directly and compare the file's exact text.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "services/IniSettingsStore.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

const std::string kKey = kDatabasePathKey;

class Registry : public ::testing::Test {
 protected:
  Registry() {
    // The log is written under the data folder, so pointing that at the temporary folder lets
    // LogText() read it back.
    fake.context.DataFolder = dir.Path();
    fake.log = true;
  }
  std::string LogText() { return TempFolder::Get(dir / "Logs/11-12-2026.txt"); }
  std::string Line(const std::string& text) { return "11/12/2026 09:30:00 : " + text + "\r\n"; }
  FakeContext fake;
  TempFolder dir;
};

// A missing value is no error: no box is shown, and the End line is logged as after any successful
// read.
TEST_F(Registry, MissingValueReadsEmptyQuietlyWithBothLogLines) {
  EXPECT_EQ(ReadRegKey(kKey), "");
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_EQ(LogText(), Line("Begin Read Reg Key - " + kKey) + Line("End Read Reg Key - " + kKey));
}

TEST_F(Registry, WriteReadDelete) {
  EXPECT_TRUE(WriteRegKey(kKey, "/data/Databases"));
  EXPECT_EQ(ReadRegKey(kKey), "/data/Databases");
  EXPECT_TRUE(DeleteRegKey(kKey));
  EXPECT_EQ(ReadRegKey(kKey), "");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(Registry, FailuresShowTheRegistryKeyBoxWithoutTheEndLine) {
  fake.settings.fail = true;
  const struct {
    // Lambdas without captures convert to this plain function pointer, which gives write and
    // delete one signature.
    bool (*call)(const std::string&);
    const char* lead;
    const char* verb;
  } cases[] = {
      {[](const std::string& k) { return WriteRegKey(k, "x"); },
       "There was a problem writing to the following registry key:", "Write"},
      {[](const std::string& k) { return DeleteRegKey(k); },
       "There was a problem deleting the following registry key:", "Delete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verb);
    fake.messages.shown.clear();
    // The log must hold this row's Begin line alone; the write row's line would otherwise still
    // stand before the delete row's.
    std::filesystem::remove_all(dir / "Logs");
    EXPECT_FALSE(c.call(kKey));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].platform);
    EXPECT_EQ(fake.messages.shown[0].title, "Registry Key");
    EXPECT_EQ(fake.messages.shown[0].text,
              std::string(c.lead) + "\r\n\r\n" + kKey + "\r\n\r\nThe error reported is:\r\n\r\n13 - Permission denied");
    EXPECT_EQ(LogText(), Line(std::string("Begin ") + c.verb + " Reg Key - " + kKey));
  }
}

TEST_F(Registry, NoStoreIsReportedOnRead) {
  fake.context.Settings = nullptr;
  // The result is the same as for a missing value, so only the box tells the two apart.
  EXPECT_EQ(ReadRegKey(kKey), "");
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].title, "Registry Key");
  // rfind from position 0 tests for a prefix; the error reported after the key is left open.
  EXPECT_EQ(fake.messages.shown[0].text.rfind("There was a problem reading the following registry key:\r\n\r\n" + kKey, 0),
            0u);
  EXPECT_EQ(LogText(), Line("Begin Read Reg Key - " + kKey));
}

class SettingsFile : public ::testing::Test {
 protected:
  TempFolder dir;
  std::string path = dir / "config/Quorvel/Pro/settings.ini";
  // Members are initialised in the order they are declared: path needs dir, and store needs path.
  IniSettingsStore store{path};
};

TEST_F(SettingsFile, KeepsValuesUnderTheirSections) {
  EXPECT_EQ(store.Read(kKey), std::nullopt);
  EXPECT_TRUE(store.Delete(kKey));  // nothing to delete
  EXPECT_TRUE(store.Write(kKey, "/home/u/Quorvel Databases"));
  EXPECT_TRUE(store.Write("HKEY_CURRENT_USER\\Other\\Name", "line1\r\nline2 \\ end"));
  EXPECT_TRUE(store.Write(kKey, "/srv/db"));
  // The section is the key's path without its root and last part. The second write of the key
  // replaced its line in place, and line breaks and backslashes are escaped so that a value stays
  // on one line.
  EXPECT_EQ(TempFolder::Get(path),
            "[SOFTWARE\\Quorvel\\Pro]\nDatabase Path=/srv/db\n\n[Other]\nName=line1\\r\\nline2 \\\\ end\n");
  EXPECT_EQ(store.Read(kKey), "/srv/db");
  // Neither the root's name nor letter case matters: the file records no root, and names match
  // without regard to case.
  EXPECT_EQ(store.Read("HKEY_LOCAL_MACHINE\\software\\quorvel\\pro\\database path"), "/srv/db");
  EXPECT_EQ(store.Read("HKEY_CURRENT_USER\\Other\\Name"), "line1\r\nline2 \\ end");
  EXPECT_TRUE(store.Delete(kKey));
  EXPECT_EQ(store.Read(kKey), std::nullopt);
  EXPECT_EQ(store.Read("HKEY_CURRENT_USER\\Other\\Name"), "line1\r\nline2 \\ end");
}

TEST_F(SettingsFile, KeepsLinesItDoesNotOwn) {
  std::filesystem::create_directories(dir / "config/Quorvel/Pro");
  TempFolder::Put(path, "; written by hand\n[SOFTWARE\\Quorvel\\Pro]\nDatabase Path = /old\nOther=1\n");
  EXPECT_EQ(store.Read(kKey), "/old");
  EXPECT_TRUE(store.Write(kKey, "/new"));
  // Spaces around the equals sign are dropped on reading, and writing rewrites that one line; the
  // comment and the other value stay as they were.
  EXPECT_EQ(TempFolder::Get(path), "; written by hand\n[SOFTWARE\\Quorvel\\Pro]\nDatabase Path=/new\nOther=1\n");
}

TEST_F(SettingsFile, FailuresCarryTheirError) {
  TempFolder::Put(dir / "config", "a file where the folder should be");
  EXPECT_FALSE(store.Write(kKey, "x"));
  EXPECT_EQ(store.LastError().number, ENOTDIR);
  // In the file the first equals sign ends the name, so a name containing one is refused.
  EXPECT_FALSE(store.Write("HKEY_LOCAL_MACHINE\\Bad=Name", "x"));
  EXPECT_EQ(store.LastError().number, EINVAL);
}

}  // namespace
}  // namespace qv
