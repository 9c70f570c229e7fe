/*
 * A preferences file is loaded, changed, saved and loaded again, and the tests compare the values
 * in memory with the text on disk. The constructor finds the file through the stored database
 * path, so the fixture sets that path and writes the template first. SaveXML looks the path up
 * again, which is why a folder that vanishes in between makes the save fail. Values are coded for
 * storage and decoded on reading, and collections are numbered from 1.
 */
#include <gtest/gtest.h>

#include "model/document/mdGetResourceData.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdDatabasePath.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

class PreferencesDatabase : public ::testing::Test {
 protected:
  // The template is written before a test body builds its database, because construction reads the
  // file. A test that needs other contents must overwrite the file before declaring its
  // clsPROPreferencesDatabase.
  PreferencesDatabase() {
    fake.context.DataFolder = data.Path();
    fake.settings.values[kDatabasePathKey] = folder.Path();
    TempFolder::Put(FilePath(), GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"));
  }
  std::string FilePath() { return folder / "Preferences Database.qx1"; }
  std::string File() { return TempFolder::Get(FilePath()); }
  FakeContext fake;
  TempFolder data;
  TempFolder folder;
};

TEST_F(PreferencesDatabase, FileFromTheTemplateLoadsWithTheDefaults) {
  clsPROPreferencesDatabase db;
  EXPECT_EQ(db.DefaultVATRate(), "17.50");
  EXPECT_EQ(db.BillFontName(), "Times New Roman");
  EXPECT_EQ(db.BillFontSize(), 11);
  EXPECT_EQ(db.NarrativeFontSize(), 8);
  EXPECT_EQ(db.DefaultMainItemHeader(), "Attendances on and communications with Parties:");
  EXPECT_EQ(db.DefaultToTTA(), "False");
  EXPECT_FALSE(db.AutoBackup());
  EXPECT_EQ(db.AutoBackupPath(), "");
  EXPECT_FALSE(db.AutoDeleteBackups());
  EXPECT_FALSE(db.AutoRefreshPreview());
  EXPECT_TRUE(db.PlaySound());
  EXPECT_FALSE(db.Log());
  EXPECT_EQ(db.QuickAddParties(), "");
  EXPECT_TRUE(db.ReplacementsCollection().empty());
  EXPECT_TRUE(db.RateSetsCollection().empty());
  EXPECT_TRUE(db.CertificateSetsCollection().empty());
  // The three container elements exist even while their collections are empty, so later additions
  // have a parent to go under.
  EXPECT_TRUE(db.XMLReplacementsNode() && db.XMLRateSetsNode() && db.XMLCertificateSetsNode());
  EXPECT_EQ(db.ReadProperty("billfontsize")->text, "11");
}

TEST_F(PreferencesDatabase, ValuesAreStoredCodedAndReadBackUnchanged) {
  {
    clsPROPreferencesDatabase db;
    // Values other than the template's: writing a value the element already
    // holds leaves its text as it stands.
    db.DefaultVATRate("20.00");
    db.BillFontName("Courier New");
    db.BillFontSize(12);
    db.QuickAddParties("Claimant\r\nDefendant\r\n");
    db.AutoBackupPath("/home/me/Backups £");
    db.DefaultToTTA("True");
    db.AutoBackup(true);
    db.Log(true);
    db.PlaySound(false);
    // The save is explicit, and the inner scope ends this object before the file is read and
    // loaded again, so the second half sees what reached the disk.
    EXPECT_TRUE(db.SaveXML());
  }
  const std::string file = File();
  // Stored text is URL-style coded: a space becomes "+", "." becomes %2E and a CRLF becomes
  // %0D%0A. The pound sign is written as the single byte %A3, not as its UTF-8 pair %C2%A3, so
  // files keep a one-byte character coding although strings in memory are UTF-8.
  for (const char* stored :
       {"<defaultvatrate>20%2E00</defaultvatrate>", "<billfontname>Courier+New</billfontname>",
        "<billfontsize>12</billfontsize>", "<quickaddparties>Claimant%0D%0ADefendant%0D%0A</quickaddparties>",
        "<autobackuppath>%2Fhome%2Fme%2FBackups+%A3</autobackuppath>", "<autobackup>True</autobackup>",
        "<playsound>False</playsound>"})
    EXPECT_NE(file.find(stored), std::string::npos) << stored;

  clsPROPreferencesDatabase db;
  EXPECT_EQ(db.DefaultVATRate(), "20.00");
  EXPECT_EQ(db.BillFontName(), "Courier New");
  EXPECT_EQ(db.BillFontSize(), 12);
  EXPECT_EQ(db.QuickAddParties(), "Claimant\r\nDefendant\r\n");
  EXPECT_EQ(db.AutoBackupPath(), "/home/me/Backups £");
  EXPECT_EQ(db.DefaultToTTA(), "True");
  EXPECT_TRUE(db.AutoBackup());
  EXPECT_TRUE(db.Log());
  EXPECT_FALSE(db.PlaySound());
}

TEST_F(PreferencesDatabase, OlderFileGainsMissingElementsAtTheEndAndKeepsUnknownOnes) {
  TempFolder::Put(FilePath(),
                  "<preferencesdatabase><defaultvatrate>20%2E00</defaultvatrate><billfontsize>abc</billfontsize>"
                  "<replacements><replacement><inputtext>teh</inputtext></replacement></replacements>"
                  "<ratesets></ratesets><old>1</old></preferencesdatabase>");
  clsPROPreferencesDatabase db;
  EXPECT_EQ(db.DefaultVATRate(), "20.00");
  // A value that is present but unreadable gives 0, not the default of 11. Defaults fill in for
  // elements that are missing, as the narrative font size shows on the next line.
  EXPECT_EQ(db.BillFontSize(), 0);  // not a number
  EXPECT_EQ(db.NarrativeFontSize(), 8);
  EXPECT_TRUE(db.PlaySound());
  ASSERT_EQ(db.ReplacementsCollection().size(), 1u);
  EXPECT_EQ(db.Replacement(1)->OutputText(), "");  // the replacement is upgraded too
  EXPECT_TRUE(db.SaveXML());
  const std::string file = File();
  // This checks order: rfind searches backwards from the added <billfontname>, so it finds <old>
  // when that stands earlier in the file. Had the new element been put in front, the search would
  // find nothing and the two positions would differ.
  EXPECT_EQ(file.rfind("<old>1</old>", file.find("<billfontname>")), file.find("<old>1</old>"));
  EXPECT_NE(file.find("<replacement><inputtext>teh</inputtext><outputtext/></replacement>"),
            std::string::npos);
  const std::string end = "<quickaddparties/><certificatesets/></preferencesdatabase>";
  // The added elements close the file, after the unknown <old> element, and empty ones are written
  // in the short form.
  EXPECT_EQ(file.substr(file.size() - end.size()), end);
}

TEST_F(PreferencesDatabase, UnusableFileGivesTheDefaults) {
  // The three contents are an empty file, a root element left open and a well-formed document with
  // the wrong root. Each is handled like a file without values, and construction does not throw.
  for (const char* bytes : {"", "<preferencesdatabase>", "<solicitorsdatabase></solicitorsdatabase>"}) {
    SCOPED_TRACE(bytes);
    TempFolder::Put(FilePath(), bytes);
    clsPROPreferencesDatabase db;
    EXPECT_EQ(db.BillFontName(), "Times New Roman");
    EXPECT_TRUE(db.ReplacementsCollection().empty());
  }
}

// Loading another file drops the elements remembered from the first one,
// whose document is gone: every value read afterwards is the new file's.
TEST_F(PreferencesDatabase, LoadingAnotherFileReadsItsValues) {
  clsPROPreferencesDatabase db;
  // These reads come first so that the database has already looked up both elements in the old
  // document. Without them the load below could not show that remembered elements are dropped.
  EXPECT_EQ(db.BillFontName(), "Times New Roman");
  EXPECT_EQ(db.BillFontSize(), 11);
  std::string other = File();
  // The length 31 covers the whole element: 14 characters for the opening tag, 2 for the number
  // and 15 for the closing tag.
  other.replace(other.find("<billfontsize>11</billfontsize>"), 31, "<billfontsize>14</billfontsize>");
  const std::string otherPath = data / "Other.qx1";
  TempFolder::Put(otherPath, other);
  // LoadXML takes a full path, so it can read a file outside the database folder.
  db.LoadXML(otherPath);
  EXPECT_EQ(db.BillFontSize(), 14);
  EXPECT_EQ(db.BillFontName(), "Times New Roman");
  EXPECT_EQ(db.DefaultVATRate(), "17.50");
}

TEST_F(PreferencesDatabase, ReplacementsAddDeleteAndExist) {
  clsPROPreferencesDatabase db;
  for (const char* input : {"abc", "teh", "uk"}) {
    auto r = db.AddReplacement();
    EXPECT_EQ(r->InputText(), "");
    r->InputText(input);
    r->OutputText(std::string(input) + " out");
  }
  const struct {
    const char* text;
    bool exists;
  } cases[] = {{"ABC", true}, {"abc", true}, {"Teh", true}, {"ab", false}, {"abcd", false}, {"", false}};
  // The lookup ignores case but compares the whole input text: "ABC" finds "abc", while "ab" and
  // "abcd" do not. An empty text finds nothing here.
  for (const auto& c : cases) EXPECT_EQ(db.ReplacementExists(c.text), c.exists) << c.text;

  // Deleting the second of three closes the gap: "uk" moves from 3 to 2, both in its place in the
  // collection and in its own Index. A number kept from before a deletion may therefore name
  // another item.
  db.DeleteReplacement(2);
  ASSERT_EQ(db.ReplacementsCollection().size(), 2u);
  EXPECT_EQ(db.Replacement(1)->InputText(), "abc");
  EXPECT_EQ(db.Replacement(2)->InputText(), "uk");
  EXPECT_EQ(db.Replacement(2)->Index(), 2);
  EXPECT_TRUE(db.SaveXML());

  clsPROPreferencesDatabase again;
  ASSERT_EQ(again.ReplacementsCollection().size(), 2u);
  EXPECT_EQ(again.Replacement(2)->OutputText(), "uk out");
}

TEST_F(PreferencesDatabase, StandardRateSetsAndCertificateSetsSurviveASave) {
  {
    clsPROPreferencesDatabase db;
    auto rates = db.AddRateSet();
    EXPECT_EQ(rates->PartUniqueID(), "");
    EXPECT_EQ(rates->HourlyRate(), "0.00");
    rates->Name("Band A");
    rates->HourlyRate("217.00");
    db.AddRateSet()->Name("Band B");
    // Removing "Band B" before the save checks that a deleted set also leaves the document; one
    // rate set is expected after loading.
    db.DeleteRateSet(2);

    db.AddCertificateSet()->Name("Empty");
    // A set added with an element keeps it, with its certificates, from
    // another document (a bill's set).
    clsPROCertificateSet fromBill;
    fromBill.Name("Standard");
    fromBill.Signatory("Partner");
    fromBill.AddCertificate()->Name("VAT");
    fromBill.Certificate(1)->Text("We certify...");
    const XmlNode element = fromBill.XMLNode();
    auto added = db.AddCertificateSet(&element);
    // The order number follows from the place in this database, where "Empty" already holds 1, so
    // the copied set gets 2.
    EXPECT_EQ(added->OrderID(), 2);
    EXPECT_EQ(added->CertificatesCollection().size(), 1u);
    EXPECT_EQ(db.CertificateSetByOrderID(2)->Name(), "Standard");
    // An order number that no set holds gives a null pointer, which callers must check before use.
    EXPECT_EQ(db.CertificateSetByOrderID(3), nullptr);
    EXPECT_TRUE(db.SaveXML());
  }
  clsPROPreferencesDatabase db;
  ASSERT_EQ(db.RateSetsCollection().size(), 1u);
  EXPECT_EQ(db.RateSet(1)->Name(), "Band A");
  EXPECT_EQ(db.RateSet(1)->HourlyRate(), "217.00");
  ASSERT_EQ(db.CertificateSetsCollection().size(), 2u);
  const auto& set = *db.CertificateSet(2);
  EXPECT_EQ(set.OrderID(), 2);
  EXPECT_EQ(set.Signatory(), "Partner");
  ASSERT_EQ(set.CertificatesCollection().size(), 1u);
  EXPECT_EQ(set.Certificate(1)->Text(), "We certify...");
  EXPECT_EQ(db.CertificateSet(1)->OrderID(), 1);
  db.DeleteCertificateSet(1);
  // The remaining set moves up to position 1 once the first is deleted.
  EXPECT_EQ(db.CertificateSet(1)->Name(), "Standard");
}

TEST_F(PreferencesDatabase, FolderGoneAtSaveSkipsTheSave) {
  clsPROPreferencesDatabase db;
  db.Log(true);
  // The path is changed after loading, so the object holds valid data while its folder can no
  // longer be found.
  fake.settings.values[kDatabasePathKey] = folder / "gone";
  EXPECT_FALSE(db.SaveXML());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].title, "Folder Error");
  // The failed save leaves the change in memory, so it can still be saved later, and the file in
  // the original folder is untouched.
  EXPECT_TRUE(db.Log());
  EXPECT_EQ(File(), GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"));
}

}  // namespace
}  // namespace qv
