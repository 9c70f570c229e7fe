/*
 * Checks that the solicitors database survives saving and loading, brings older files up to date,
 * copes with unusable files and finds names. The fixture points the database path setting at a
 * temporary folder. A database reads its file while it is constructed, so the tests put the bytes
 * in place first and construct the object afterwards. Edits stay in memory until SaveXML writes
 * them. SolicitorExistsInDatabase takes no database argument and looks in the one held by the fake
 * program context.
 */
#include <gtest/gtest.h>

#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabasePath.h"
#include "refdata/mdSolicitorExistsInDatabase.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

class SolicitorsDatabase : public ::testing::Test {
 protected:
  // The path setting must be in place before a test constructs a database, since the constructor
  // already reads from that folder. The data folder is a separate one.
  SolicitorsDatabase() {
    fake.context.DataFolder = data.Path();
    fake.settings.values[kDatabasePathKey] = folder.Path();
  }
  std::string FilePath() { return folder / "Solicitors Database.qx1"; }
  std::string File() { return TempFolder::Get(FilePath()); }
  FakeContext fake;
  TempFolder data;
  TempFolder folder;
};

TEST_F(SolicitorsDatabase, AddEditDeleteSaveAndLoadKeepEveryField) {
  // The line breaks between the elements must not disturb loading, and they are not kept: the file
  // compared at the end of this test has none.
  TempFolder::Put(FilePath(), "<solicitorsdatabase>\r\n\r\n<solicitors>\r\n</solicitors>\r\n\r\n</solicitorsdatabase>");
  {
    clsPROSolcitiorsDatabase db;
    EXPECT_TRUE(db.SolicitorsCollection().empty());
    // The names are out of alphabetical order on purpose, so number 2 is "Alpha & Co" only if
    // solicitors are numbered from 1 in the order of adding.
    for (const char* name : {"Zeta", "Alpha & Co", "Mike"}) {
      auto s = db.AddSolicitor();
      EXPECT_EQ(s->SolicitorName(), "");
      s->SolicitorName(name);
    }
    auto alpha = db.Solicitor(2);
    alpha->SolicitorAddress1("1 High St.");
    alpha->SolicitorAddress4("Leeds");
    alpha->SolicitorPostcode("LS1 1AA");
    alpha->SolicitorTelephone("0113 000");
    alpha->SolicitorFax("0113 001");
    alpha->SolicitorDX("DX 1 Leeds");
    alpha->SolicitorVATNumber("GB 123");
    EXPECT_EQ(db.Solicitor(3)->Index(), 3);
    EXPECT_TRUE(db.SaveXML());
  }
  // Values are stored encoded: a space becomes + and the ampersand %26, so the ampersand cannot be
  // taken for XML markup.
  EXPECT_NE(File().find("<solicitorname>Alpha+%26+Co</solicitorname>"), std::string::npos);

  // A second object reads the file afresh, so the values below come from the disk and not from the
  // memory of the first.
  clsPROSolcitiorsDatabase db;
  ASSERT_EQ(db.SolicitorsCollection().size(), 3u);
  const auto& alpha = *db.Solicitor(2);  // stored order is the order of adding
  EXPECT_EQ(alpha.SolicitorName(), "Alpha & Co");
  EXPECT_EQ(alpha.SolicitorAddress1(), "1 High St.");
  EXPECT_EQ(alpha.SolicitorAddress2(), "");
  EXPECT_EQ(alpha.SolicitorAddress4(), "Leeds");
  EXPECT_EQ(alpha.SolicitorPostcode(), "LS1 1AA");
  EXPECT_EQ(alpha.SolicitorTelephone(), "0113 000");
  EXPECT_EQ(alpha.SolicitorFax(), "0113 001");
  EXPECT_EQ(alpha.SolicitorDX(), "DX 1 Leeds");
  EXPECT_EQ(alpha.SolicitorVATNumber(), "GB 123");
  EXPECT_EQ(alpha.ReadProperty("solicitorvatnumber")->text, "GB 123");

  // Numbers close up after a deletion. Of Zeta, Alpha & Co and Mike the first goes, so Alpha & Co
  // moves from 2 to 1 and Mike from 3 to 2, and Index follows.
  db.DeleteSolicitor(1);
  EXPECT_EQ(db.Solicitor(1)->SolicitorName(), "Alpha & Co");
  EXPECT_EQ(db.Solicitor(2)->Index(), 2);
  db.DeleteSolicitor(0);  // no row chosen: nothing goes
  // Number 3 was valid before the deletion above, but with two solicitors left it is one past the
  // end and is ignored like 0.
  db.DeleteSolicitor(3);
  EXPECT_EQ(db.SolicitorsCollection().size(), 2u);
  // Deleting from the end down keeps the remaining number valid. The other way round, 2 would no
  // longer exist after 1 had gone, and one solicitor would be left.
  db.DeleteSolicitor(2);
  db.DeleteSolicitor(1);
  EXPECT_TRUE(db.SaveXML());
  EXPECT_EQ(File(), "<solicitorsdatabase><solicitors/></solicitorsdatabase>");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(SolicitorsDatabase, OlderFilesAreBroughtUpToTheTemplates) {
  // Elements that are lacking are added empty after those already there, while unknown ones such
  // as kept and extra stay where they were.
  const struct {
    const char* file;
    const char* saved;
  } cases[] = {
      {"<solicitorsdatabase></solicitorsdatabase>", "<solicitorsdatabase><solicitors/></solicitorsdatabase>"},
      {"<solicitorsdatabase><solicitors><solicitor><solicitorname>A</solicitorname><kept>x</kept></solicitor>"
       "</solicitors><extra>1</extra></solicitorsdatabase>",
       "<solicitorsdatabase><solicitors><solicitor><solicitorname>A</solicitorname><kept>x</kept>"
       "<solicitoraddress1/><solicitoraddress2/>"
       "<solicitoraddress3/><solicitoraddress4/>"
       "<solicitorpostcode/><solicitortelephone/>"
       "<solicitorfax/><solicitordx/><solicitorvatnumber/>"
       "</solicitor></solicitors><extra>1</extra></solicitorsdatabase>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder::Put(FilePath(), c.file);
    clsPROSolcitiorsDatabase db;
    // The output is compared before SaveXML is called, which shows that loading does the
    // completing and saving merely writes the result.
    EXPECT_EQ(db.XMLOutput(), c.saved);
    EXPECT_TRUE(db.SaveXML());
    EXPECT_EQ(File(), c.saved);
  }
}

TEST_F(SolicitorsDatabase, UnusableFileGivesAnEmptyDatabase) {
  const struct {
    const char* name;
    const char* bytes;  // null: no file
    // Only a file that is not there is reported. One that is empty, malformed or has another root
    // silently gives an empty database.
    bool reported;
  } cases[] = {
      {"missing", nullptr, true},
      {"empty", "", false},
      {"malformed", "<solicitorsdatabase><solicitors>", false},
      {"another root", "<preferencesdatabase></preferencesdatabase>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake and the folder serve every case, so the messages and the file of the case before
    // must go first. Removing a file that does not exist is no error.
    fake.messages.shown.clear();
    std::filesystem::remove(FilePath());
    if (c.bytes) TempFolder::Put(FilePath(), c.bytes);
    clsPROSolcitiorsDatabase db;
    EXPECT_TRUE(db.SolicitorsCollection().empty());
    EXPECT_TRUE(db.XMLSolicitorsNode());
    EXPECT_EQ(db.XMLOutput(), "<solicitorsdatabase><solicitors/></solicitorsdatabase>");
    // An assertion that stops the test, because the next check reads the first message.
    ASSERT_EQ(fake.messages.shown.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(fake.messages.shown[0].title, "File Not Read");
    }
  }
}

TEST_F(SolicitorsDatabase, FolderGoneAtSaveSkipsTheSaveAndTheProgramGoesOn) {
  clsPROSolcitiorsDatabase db;
  db.AddSolicitor()->SolicitorName("Kept in memory");
  // No file existed when the database was constructed, which gives a message of its own. Clearing
  // it leaves the count below to the save alone.
  fake.messages.shown.clear();
  const std::string gone = folder / "moved";
  // The setting is read again at each save, so a change made after construction redirects this
  // one.
  fake.settings.values[kDatabasePathKey] = gone;
  EXPECT_FALSE(db.SaveXML());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].title, "Folder Error");
  EXPECT_EQ(fake.messages.shown[0].text,
            "The folder " + gone + " does not exist. Please contact your system administrator");
  EXPECT_EQ(db.Solicitor(1)->SolicitorName(), "Kept in memory");

  // Once the folder is back, the next save writes everything.
  std::filesystem::create_directory(gone);
  EXPECT_TRUE(db.SaveXML());
  EXPECT_NE(TempFolder::Get(gone + "/Solicitors Database.qx1").find("Kept+in+memory"), std::string::npos);
}

TEST_F(SolicitorsDatabase, ExistsComparesInLowerCaseWithoutTrimming) {
  EXPECT_FALSE(SolicitorExistsInDatabase("Smith & Co"));  // no database
  fake.databases.SolicitorsDatabase = std::make_shared<clsPROSolcitiorsDatabase>();
  EXPECT_FALSE(SolicitorExistsInDatabase("Smith & Co"));  // an empty one
  // The solicitors are never saved here, so the lookup has to see what is in memory.
  fake.databases.SolicitorsDatabase->AddSolicitor()->SolicitorName("Jones");
  fake.databases.SolicitorsDatabase->AddSolicitor()->SolicitorName("Smith & Co");
  fake.databases.SolicitorsDatabase->AddSolicitor()->SolicitorName("Éclair LLP");
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"Smith & Co", true}, {"SMITH & CO", true}, {"smith & co", true}, {"Smith & Co ", false},
      {" Smith & Co", false}, {"Smith", false},   {"éCLAIR llp", true}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SolicitorExistsInDatabase(c.name), c.found) << c.name;
}

}  // namespace
}  // namespace qv
