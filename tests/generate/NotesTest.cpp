/*
 * Generates a whole bill with notes on some of its items and checks the numbers given to those
 * items, the Notes section listed at the end, and the removal of that section. The fixture gives
 * two parts the same content, so that numbering can be seen to run on from one part to the next.
 * Notes appear only when the bill's option is on and at least one item has a note.
 */
#include "generate/mdExportGenerateNotes.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class Notes : public testing::GenerationTest {
 protected:
  // Each part gets a plain attendance, a noted attendance and a noted disbursement: four notes in
  // all, and two items that must stay without a number.
  void SetUp() override {
    for (const char* name : {"Costs", "Appeal"}) {
      auto step = builder.Step(builder.Part(name), "01/02/2010", "Advice");
      builder.Attendance(step, nullptr, "01:00", "Plain");
      builder.Attendance(step, nullptr, "01:00", "Noted")->Notes(std::string("About ") + name);
      builder.Disbursement(step, "10.00")->Notes(std::string("Fee of ") + name);
    }
  }

  /// The Notes section of the bill's list, dumped; empty when there is none.
  std::string NotesSection() const {
    clsPROExportItemHolder rows;
    bool inside = false;
    for (const auto& row : engine.BillDocument.Items) {
      // Once set, the flag stays set, so rows that came after the end marker would show up in the
      // dump as well.
      inside = inside || row->ItemType == itNotesStart;
      if (inside) rows.AddItem(row);
    }
    return Dump(rows);
  }
};

TEST_F(Notes, NotesAreNumberedAcrossPartsAndListedAfterTheBill) {
  builder.Bill().ShowNotesInBill(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  std::vector<std::string> numbers;
  // The itNote rows of the section repeat the numbers of the items, so they are left out here to
  // count each note once.
  for (const auto& row : engine.BillDocument.Items)
    if (!row->NoteNumber.empty() && row->ItemType != itNote) numbers.push_back(row->NoteNumber + " " + row->NoteText);
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"1 About Costs", "2 Fee of Costs", "3 About Appeal", "4 Fee of Appeal"}));
  EXPECT_EQ(NotesSection(),
            "58 itNotesStart\n"
            "48 itPageBreak\n"
            "50 itJumpLink text=\"Notes\"\n"
            "4 itHeading B U text=\"Notes\"\n"
            "59 itNote noteNo=\"1\" note=\"About Costs\"\n"
            "59 itNote noteNo=\"2\" note=\"Fee of Costs\"\n"
            "59 itNote noteNo=\"3\" note=\"About Appeal\"\n"
            "59 itNote noteNo=\"4\" note=\"Fee of Appeal\"\n"
            "60 itNotesEnd\n");
  // The section has nine rows, so five before the last is its fourth, the "Notes" heading. It must
  // not carry the part the engine was last working on.
  EXPECT_NE(engine.BillDocument.Items.Item(engine.BillDocument.Items.ItemCount() - 5)->Part,
            engine.CurrentGenerationPart);
}

// Covers both reasons for having no section: first the option is off while notes exist, then it is
// on while every note has been emptied.
TEST_F(Notes, NoSectionWhenNotesAreOffOrThereAreNone) {
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(NotesSection(), "");
  for (const auto& row : engine.BillDocument.Items) EXPECT_EQ(row->NoteNumber, "");

  builder.Bill().ShowNotesInBill(true);
  for (const auto& part : builder.Bill().PartsList().InUserOrder())
    for (const auto& step : part->ChronologyStepsList().InUserOrder()) {
      for (const auto& a : step->AttendancesList().InUserOrder()) a->Notes("");
      for (const auto& d : step->DisbursementsList().InUserOrder()) d->Notes("");
    }
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_FALSE(BillContainsNotes(engine));
  EXPECT_EQ(NotesSection(), "");
}

TEST_F(Notes, RemovingTheSectionIgnoresItAndNothingElse) {
  builder.Bill().ShowNotesInBill(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  clsPROExportItemHolder copy = engine.BillDocument.Items;
  // Nine is the length of the Notes section listed in the test above; rows up to this position
  // belong to the bill itself.
  const long before = copy.ItemCount() - 9;
  std::vector<bool> ignored;
  for (const auto& row : copy) ignored.push_back(row->Ignore);
  RemoveNotesSection(engine, copy);
  for (long i = 1; i <= copy.ItemCount(); ++i)
    EXPECT_EQ(copy.Item(i)->Ignore, i > before || ignored[static_cast<std::size_t>(i - 1)]) << i;

  clsPROExportItemHolder none;
  none.AddItem(copy.Item(1));
  // The row is shared with the other list, so clearing the flag here clears it there too. Without
  // a notes start in the list, the pass must leave it cleared.
  copy.Item(1)->Ignore = false;
  RemoveNotesSection(engine, none);
  EXPECT_FALSE(none.Item(1)->Ignore);
}

}  // namespace
}  // namespace qv
