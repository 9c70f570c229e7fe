// The five lists of the Word export, as the documents read once written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdDatabaseCreation.h"
#include "services/mdRegistry.h"
#include "word/WordWriterFixture.h"
#include "word/mdExportWordActivityLog.h"
#include "word/mdExportWordListOfDisbursements.h"
#include "word/mdExportWordListOfParties.h"
#include "word/mdExportWordListOfReplacements.h"
#include "word/mdExportWordNotes.h"

namespace qv {
namespace {

using testing::TempFolder;
using testing::WordWriterFixture;

// The expected dumps are compared whole, so the blank lines, tabs and page breaks between the
// entries are part of what is checked.
TEST(WordListOfParties, APagePerPartAndTheirPartiesNumbered) {
  const struct {
    const char* name;
    std::function<void(WordWriterFixture&)> setUp;
    const char* dump;
  } cases[] = {
      {"one part, no break; no description gives its number; unsaved bill",
       [](WordWriterFixture& f) {
         // The part has an empty description and is headed by its number, "Part 1". The bill has
         // no path, so the title falls back to "New RE1 File.re1".
         auto part = f.b.Part("");
         f.b.Party(part, "Claimant");
         f.b.Party(part, "Defendant");
       },
       "[b u]List of Parties: New RE1 File.re1[/]\n\n[left ri=0] [b u]Part 1[/]\n[left ri=0] \n"
       "[left ri=0] →1→Claimant\n[left ri=0] \n[left ri=0] →2→Defendant\n"},
      {"two parts by OrderID, numbered afresh, a part without parties",
       [](WordWriterFixture& f) {
         // Of the full path the title shows just the file name, and it is repeated at the top of
         // the second page.
         f.b.Bill().path("C:\\Bills\\Smith v Jones.re1");
         auto second = f.b.Part("Second");
         f.b.Party(second, "Witness");
         auto first = f.b.Part("First");
         // The parts were added in the opposite order, so the swapped numbers prove that OrderID
         // decides. "First" has no parties and its page ends after the heading; the witness of
         // "Second" is numbered 1.
         first->OrderID(1);
         second->OrderID(2);
       },
       "[b u]List of Parties: Smith v Jones.re1[/]\n\n[left ri=0] [b u]First[/][page]"
       "[b u]List of Parties: Smith v Jones.re1[/]\n[left ri=0] \n[left ri=0] [b u]Second[/]\n[left ri=0] \n"
       "[left ri=0] →1→Witness\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    c.setUp(f);
    EXPECT_TRUE(ExportWordListOfParties(f.g, f.b.Shared()));
    EXPECT_EQ(f.Dump("11 - List of Parties"), c.dump);
    EXPECT_EQ(f.Shown(), "");
  }
}

// A line end in the notes becomes a line break inside the one paragraph, and a tab becomes a
// space. Empty notes still leave an empty paragraph under the title.
TEST(WordNotes, HeadingThenTheNotesAsOneParagraph) {
  const struct {
    const char* notes;
    const char* dump;
  } cases[] = {
      {"", "[b u]Notes: New RE1 File.re1[/]\n\n[left ri=0] \n"},
      {"First line\r\nSecond\tline", "[b u]Notes: New RE1 File.re1[/]\n\n[left ri=0] First line↵Second line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notes);
    WordWriterFixture f;
    f.b.Bill().Notes(c.notes);
    EXPECT_TRUE(ExportWordNotes(f.g, f.b.Shared()));
    EXPECT_EQ(f.Dump("12 - Notes"), c.dump);
    EXPECT_EQ(f.LogLines(),
              "Begin Word Export Notes\nBegin Export Copy Template\nEnd Export Copy Template\nEnd Word Export Notes\n");
  }
}

// The blank line under the title belongs to the first entry: with no entries the document ends at
// the title.
TEST(WordActivityLog, OneBlankLineThenAnEntryALine) {
  const struct {
    int entries;
    const char* dump;
  } cases[] = {
      {0, "[b u]Activity Log: New RE1 File.re1[/]\n"},
      {1, "[b u]Activity Log: New RE1 File.re1[/]\n\n[left ri=0] →02/01/2008→00:01:40→ann→Entry 1\n"},
      {3,
       "[b u]Activity Log: New RE1 File.re1[/]\n\n[left ri=0] →02/01/2008→00:01:40→ann→Entry 1\n"
       "[left ri=0] →02/01/2008→00:01:40→ann→Entry 2\n[left ri=0] →02/01/2008→00:01:40→ann→Entry 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    WordWriterFixture f;
    // Cleared first, so that the list holds just the entries added here.
    f.b.Bill().ClearActivityLogItems();
    for (int i = 1; i <= c.entries; ++i) {
      auto entry = f.b.Bill().AddActivityLogItem();
      // The stamp counts seconds from the start of 1 January 2008. 86400 is one full day and 100
      // seconds are 00:01:40, which gives 02/01/2008 at 00:01:40.
      entry->Stamp(86400 + 100);
      entry->Username("ann");
      entry->Text("Entry " + std::to_string(i));
    }
    EXPECT_TRUE(ExportWordActivityLog(f.g, f.b.Shared()));
    EXPECT_EQ(f.Dump("13 - Activity Log"), c.dump);
    EXPECT_EQ(f.fake.progress.text, "");
  }
}

/// A bill of one part whose step has an attendance and two disbursements.
void BillWithDisbursements(WordWriterFixture& f) {
  auto part = f.b.Part("Costs");
  auto fe = f.b.FeeEarner("JS", f.b.Group("A", "Partner", "200.00"));
  auto step = f.b.Step(part, "12/03/2011", "Issue");
  // The attendance takes item number 1 in the generated bill. It is left out of the list, but the
  // disbursements keep their bill numbers, 2 and 3.
  f.b.Attendance(step, fe, "01:00", "Attending court");
  f.b.Disbursement(step, "100.00", "20.00", "Court fee");
  // A VAT of 0.00 is printed as an empty column, not as £0.00.
  f.b.Disbursement(step, "35.50", "0.00", "Search fee");
}

TEST(WordListOfDisbursements, OnlyDisbursementsOfTheListGeneratedAfresh) {
  // The column headings stand under the title, kept with the first row.
  static const char* const kListed =
      "[b u]List of Disbursements: New RE1 File.re1[/]\n\n"
      "[keep left ri=0] →[b]No.[/]→[b]Description[/]→[b]Disbursement[/]→[b]VAT[/]\n[keep left ri=0] \n"
      "[left ri=0] →2→Court fee→£100.00→£20.00\n[left ri=0] \n[left ri=0] →3→Search fee→£35.50→\n";
  // Both bases must give the same list for this bill; they differ in which generated document is
  // filled.
  const struct {
    DisbursementsBasis basis;
    const char* dump;
  } cases[] = {
      {DisbursementsBasis::Bill, kListed},
      {DisbursementsBasis::Estimate, kListed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<long>(c.basis));
    WordWriterFixture f;
    BillWithDisbursements(f);
    EXPECT_TRUE(ExportWordListOfDisbursements(f.g, f.b.Shared(), c.basis));
    EXPECT_EQ(f.Dump("14 - List of Disbursements"), c.dump);
    EXPECT_EQ(f.Shown(), "");
    // Nothing is generated before the export, so items in the document of the chosen basis show
    // that the export ran that generation itself.
    const GeneratedDocument& generated =
        c.basis == DisbursementsBasis::Estimate ? f.g.EstimateDocument : f.g.BillDocument;
    EXPECT_GT(generated.Items.ItemCount(), 0);
  }
}

TEST(WordListOfDisbursements, ABillThatCannotBeGeneratedWritesNoList) {
  WordWriterFixture f;
  auto part = f.b.Part("Costs");
  auto step = f.b.Step(part, "12/03/2011", "Issue");
  // Together the two amounts come to 1,800,000,000,000,000 and the bill cannot be generated. The
  // export must then return false, show one message and leave the folder empty.
  f.b.Disbursement(step, "900000000000000", "0.00", "Too much");
  f.b.Disbursement(step, "900000000000000", "0.00", "Too much again");
  EXPECT_FALSE(ExportWordListOfDisbursements(f.g, f.b.Shared(), DisbursementsBasis::Bill));
  EXPECT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.exports.Names(), "");
}

// The replacements come from the preferences database, not from the bill, so the test has to set
// up a database of its own.
TEST(WordListOfReplacements, TheReplacementsInTheirOwnOrder) {
  WordWriterFixture f;
  TempFolder databases;
  // The folder is entered in the settings and the fresh databases are written to it before the
  // preferences object is created.
  f.fake.settings.values[kDatabasePathKey] = databases.Path();
  ASSERT_TRUE(WriteFreshDatabases(databases.Path()));
  f.fake.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  // The loop deletes number 1 until none is left: the collection counts from 1 and the rest move
  // up after each deletion. This gives the empty list that the first export needs.
  auto& preferences = *f.fake.databases.PreferencesDatabase;
  while (!preferences.ReplacementsCollection().empty()) preferences.DeleteReplacement(1);

  // With no replacements the export still succeeds, and the document equals the template.
  EXPECT_TRUE(ExportWordListOfReplacements(f.g, f.b.Shared()));
  EXPECT_EQ(f.Dump("15 - List of Replacements"), WordWriterFixture::Template("List of Replacements"));

  // "zz" is added before "aa", so a list sorted by input text would fail the comparison below.
  for (const auto& [in, out] : {std::pair{"zz", "the last"}, std::pair{"aa", "the first"}}) {
    auto r = preferences.AddReplacement();
    r->InputText(in);
    r->OutputText(out);
  }
  // The second export goes to the same document name, and the dump must show the new rows in place
  // of the first result.
  EXPECT_TRUE(ExportWordListOfReplacements(f.g, f.b.Shared()));
  EXPECT_EQ(f.Dump("15 - List of Replacements"),
            "\n[left ri=0] →zz→the last\n[left ri=0] \n[left ri=0] →aa→the first\n");
  // Searched, not compared whole, since two exports have run by now.
  EXPECT_NE(f.LogLines().find("Begin Word Export Replacements\n"), std::string::npos);
}

// A bill without parts is no error: the export returns true and the copied template stays as it
// was, without a title.
TEST(WordListOfParties, NoPartsLeavesTheTemplatesCopy) {
  WordWriterFixture f;
  EXPECT_TRUE(ExportWordListOfParties(f.g, f.b.Shared()));
  EXPECT_EQ(f.Dump("11 - List of Parties"), WordWriterFixture::Template("List of Parties"));
}

}  // namespace
}  // namespace qv
