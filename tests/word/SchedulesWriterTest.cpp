// The schedules' Word document: the rows of each schedule, its markers and
// note markers, and the page break between two schedules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "support/BillBuilder.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"
#include "word/mdExportWordSchedules.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::BillBuilder;
using testing::DumpDocx;
using testing::FakeContext;
using testing::TempFolder;

// Gives each case its own program folder, export folder, bill and engine, so no list, document or
// message carries over to the next. Settings on the bill must be made before Written is called,
// because it generates from them.
struct SchedulesFixture {
  // Declared first, so the fake context exists before the bill and the engine are built and is
  // destroyed after them.
  FakeContext fake;
  TempFolder program, exports;
  BillBuilder b;
  GenerationEngine g;

  SchedulesFixture() {
    fake.context.ProgramFolder = program.Path();
    fs::create_directory(program / "Templates");
    // The writer takes its template from the Templates folder under ProgramFolder, so the shipped
    // file is copied into the temporary one.
    fs::copy_file(std::string(QV_TEMPLATES_DIR) + "/Schedules.docx", program / "Templates/Schedules.docx");
    b.Bill().ExportPath(exports.Path());
  }
  /// The rows written from the list, after the template's own paragraph.
  std::string Written(const std::vector<clsPROExportItem>& rows) {
    // Generation has to run before the list is replaced. The writer goes through generation too,
    // but keeps the existing list while the bill is unchanged, so the rows put in here are the
    // ones drawn.
    EXPECT_TRUE(GenerateBill(g, b.Shared()));
    clsPROExportItemHolder& list = g.BillDocument.Schedules;
    list = clsPROExportItemHolder();
    // Each row is copied into the list, so the rows of the case table stay as they were.
    for (const auto& row : rows) list.AddItem(std::make_shared<clsPROExportItem>(row));
    EXPECT_TRUE(ExportWordSchedules(g, b.Shared()));
    std::string dump = DumpDocx(exports / "08 - Schedules.docx");
    // Cuts the dump after its first line break. A dump without one is returned whole, because npos
    // + 1 wraps to 0 and nothing is erased.
    return dump.erase(0, dump.find('\n') + 1);
  }
};

// A row that is written in full unless a case changes it. It carries profit costs of 150, yet no
// expected line shows an amount, which proves that the schedules leave amounts out. The time is in
// hh:mm, so "02:01" is written as "2 hrs 1 min".
clsPROExportItem Work(const char* time, bool estimated = false, bool partClaimed = false) {
  clsPROExportItem row;
  row.ItemType = itPartyAttendance;
  row.dDate = "03/04/2011";
  row.Text = "Letter";
  row.TTime = time;
  row.Estimated = estimated;
  row.PartClaimed = partClaimed;
  row.ProfitCosts = *Money::Parse("150");
  return row;
}

TEST(SchedulesWriter, RowsAndMarkers) {
  clsPROExportItem noted = Work("00:06");
  noted.ItemType = itDocumentsItem;
  noted.ContainsNotes = true;
  noted.NoteNumber = "3";
  clsPROExportItem title;
  title.ItemType = itText;
  title.Text = "Part 1 Schedule 1 - Timed Letters Out on Claimant";
  title.AdditionalText = " (Enhancements Within)";
  title.Bold = title.Underline = true;
  // The title asks for no blank line above it. The summary keeps the default and is expected after
  // one.
  title.RowBefore = false;
  clsPROExportItem summary;
  summary.ItemType = itFeeEarnerGroupSummary;
  summary.Text = "Engaged 1 hr 30 mins (A)";
  summary.ProfitCosts = *Money::Parse("150");
  // Differs from the title in its type alone, so the type is what keeps it out of the document.
  clsPROExportItem heading = title;
  heading.ItemType = itHeading;
  // Both are copies of the row that the "date, text and time" case does write, so only Hide or
  // Ignore can account for their absence.
  clsPROExportItem hidden = Work("01:30"), ignored = Work("01:30");
  hidden.Hide = true;
  ignored.Ignore = true;
  const struct {
    const char* name;
    std::vector<clsPROExportItem> rows;
    bool showNotes;
    const char* written;
  } cases[] = {
      {"a title, two tab stops in, with its additional text", {title}, false,
       "[keep left ri=0] →→[b u]Part 1 Schedule 1 - Timed Letters Out on Claimant ↵(Enhancements Within)[/]\n"},
      {"a group summary in bold after a blank line, no amounts", {title, summary}, false,
       "[keep left ri=0] →→[b u]Part 1 Schedule 1 - Timed Letters Out on Claimant ↵(Enhancements Within)[/]\n"
       "[keep left ri=0] \n[left ri=0] →→[b]Engaged 1 hr 30 mins (A)[/]\n"},
      {"date, text and time", {Work("01:30")}, false, "[left ri=0] →03/04/2011→Letter→1 hr 30 mins\n"},
      {"estimated, then part claimed", {Work("01:30", true, true)}, false,
       "[left ri=0] →03/04/2011→Letter→1 hr 30 mins (E) (PC)\n"},
      {"part claimed alone", {Work("02:01", false, true)}, false,
       "[left ri=0] →03/04/2011→Letter→2 hrs 1 min (PC)\n"},
      {"no time, no marker: an empty cell", {Work("00:00")}, false, "[left ri=0] →03/04/2011→Letter→\n"},
      {"no time, a marker after its space", {Work("00:00", true)}, false,
       "[left ri=0] →03/04/2011→Letter→ (E)\n"},
      {"a note marker with the notes shown", {noted}, true,
       "[left ri=0] →03/04/2011→Letter[sup] [3][/]→6 mins\n"},
      {"none without", {noted}, false, "[left ri=0] →03/04/2011→Letter→6 mins\n"},
      {"headings, hidden and ignored rows are not written", {heading, hidden, ignored}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulesFixture f;
    // Set before Written, since a change to the bill after generation would make the list out of
    // date.
    f.b.Bill().ShowNotesInBill(c.showNotes);
    EXPECT_EQ(f.Written(c.rows), c.written);
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

// Here the rows come from generation inside the writer, not from a list put in by hand.
TEST(SchedulesWriter, TwoSchedulesOfAGeneratedBill) {
  for (const bool showNotes : {true, false}) {
    SCOPED_TRACE(showNotes);
    SchedulesFixture f;
    f.b.Bill().SeparatePartyAttendanceTypes(true);
    f.b.Bill().ShowNotesInBill(showNotes);
    auto part = f.b.Part("Costs");
    auto partner = f.b.FeeEarner("JS", f.b.Group("A", "Partner", "100.00"));
    for (const char* name : {"Claimant", "Defendant"}) {
      auto party = f.b.Party(part, name);
      // Set on each party, which gives the two schedules that the page break has to separate.
      party->ScheduleOfTimedLettersOut(true);
      // The first attendance has a note and both markers, the second has none of them, so each
      // schedule holds a marked row and a plain one.
      auto letter = f.b.Attendance(party, partner, "01:30", std::string("Letter to ") + name, "03/04/2011");
      letter->TimedLetterOut(true);
      letter->Estimated(true);
      letter->PartClaimed(true);
      letter->Notes("Sent by hand");
      f.b.Attendance(party, partner, "00:12", std::string("Call to ") + name, "04/04/2011")->TimedLetterOut(true);
    }
    ASSERT_TRUE(ExportWordSchedules(f.g, f.b.Shared()));
    const std::string dump = DumpDocx(f.exports / "08 - Schedules.docx");
    // The golden file covers the document with notes. Without them it is enough that no
    // superscript is left, as the note markers are the only superscript text.
    if (showNotes)
      EXPECT_TRUE(testing::MatchesGolden(dump, "two-schedules.schedules.docx.txt"));
    else
      EXPECT_EQ(dump.find("[sup]"), std::string::npos) << dump;
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

}  // namespace
}  // namespace qv
