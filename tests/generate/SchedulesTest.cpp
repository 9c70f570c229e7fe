/*
 * Checks how rows enclosed by schedule markers in the bill's list become the separate list of
 * schedules. Enclose lays a start marker, two attendances and an end marker into the bill.
 * CompleteBillScheduleMarkers then gives the markers their text and number, and Schedules builds
 * the schedules from the enclosed rows, with titles, group summaries and page breaks. The tests
 * call the two passes in that order. The identity given to the markers, not their name, decides
 * which enclosures belong together.
 */
#include "generate/mdExportGenerateSchedules.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class SchedulesTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Costs", "Appeal"}) parts.push_back(builder.Part(name));
    // Groups made after the parts have rates in every part.
    auto ip = builder.FeeEarner("JS", builder.Group("A", "Partner", "100.00"));
    // A CLS group beside the ordinary one, so that each schedule has work of both sides and a set
    // of summaries for each group.
    auto cls = builder.FeeEarner("LA", builder.Group("L", "Legal Aid", "50.00", true));
    for (const auto& part : parts) {
      auto party = builder.Party(part, "Defendant");
      // Filled in the order of the parts, so that one index serves for a part and for its work in
      // Enclose.
      work.push_back({party, builder.Attendance(party, ip, "00:30", "Letter", "03/04/2011"),
                      builder.Attendance(party, cls, "00:12", "Call", "04/04/2011")});
    }
  }

  /// Lays a schedule of a part's party into the bill's list.
  void Enclose(std::size_t part, const std::string& id, const std::string& name, bool ignoreStart = false) {
    // Makes this part the current one. It stays current after the call, so the part of the last
    // Enclose is in force when the schedules are built.
    LayingOut(parts[part]);
    auto& bill = engine.BillDocument.Items;
    // The creation function takes the name before the identity, the reverse of Enclose's own
    // order; both are strings, so a mix-up would compile.
    auto start = NewItemScheduleStart(engine, false, name, id, PartyAttendanceType::TimedLettersOut, nullptr);
    // An ignored start marker must neither open a schedule nor use up a number.
    start->Ignore = ignoreStart;
    bill.AddItem(start);
    for (const auto& attendance : {work[part].ip, work[part].cls}) {
      auto row = NewItemPartyAttendance(engine, work[part].party, attendance);
      // The notes are filled in to show that they reach the schedule along with the row.
      row->NoteNumber = "7";
      row->NoteText = "Seen";
      bill.AddItem(row);
    }
    bill.AddItem(NewItemScheduleEnd(engine, false, id, PartyAttendanceType::TimedLettersOut, nullptr));
  }

  struct Work {
    std::shared_ptr<clsPROParty> party;
    std::shared_ptr<clsPROAttendance> ip, cls;
  };
  std::vector<std::shared_ptr<clsPROPart>> parts;
  std::vector<Work> work;
};

TEST_F(SchedulesTest, OneSchedulePerIdentityTitledByItsPartAndNumber) {
  Enclose(0, "P1-2-4", "Party 2 Timed Letters Out");
  // Ignored, so although it is the second enclosure it leaves no trace, and the one after it
  // becomes Schedule 2 and not 3. Numbers run on from part to part and do not start again at 1.
  Enclose(1, "Empty", "Nothing", true);
  Enclose(1, "P2-1-4", "Party 1 Timed Letters Out");
  CompleteBillScheduleMarkers(engine, engine.BillDocument.Items);
  // Positions count from 1, so this is the start marker of the first enclosure.
  EXPECT_EQ(engine.BillDocument.Items.Item(1)->Text, "See attached Schedule 1");
  Schedules(engine, engine.BillDocument);

  std::string rows = Dump(engine.BillDocument.Schedules);
  // Thirty minutes at 100.00 make 50, and twelve at 50.00 make 10. Each group gets five summaries
  // in the type order 5, 2, 4, 3, 6. The time is all under type 5; the four without time stay in
  // the list but are marked Ignore. The page break stands between the schedules and not after the
  // last.
  EXPECT_EQ(rows,
            "50 itJumpLink text=\"Part 1 Schedule 1 - Party 2 Timed Letters Out\"\n"
            "3 itText B U text=\"Part 1 Schedule 1 - Party 2 Timed Letters Out\"\n"
            "21 itPartyAttendance grp=\"A\" party=\"Defendant\" att=\"Letter\" text=\"Letter (A)\" time=\"00:30\" date=\"03/04/2011\" noteNo=\"7\" note=\"Seen\" PC=50.0000\n"
            "21 itPartyAttendance CLS grp=\"L\" party=\"Defendant\" att=\"Call\" text=\"Call (L)\" time=\"00:12\" date=\"04/04/2011\" noteNo=\"7\" note=\"Seen\" PC=10.0000\n"
            "11 itFeeEarnerGroupSummary pat=5 grp=\"A\" text=\"Engaged 30 mins (A)\" time=\"00:30\" PC=50.0000\n"
            "11 itFeeEarnerGroupSummary pat=2 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=4 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=3 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=6 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=5 CLS grp=\"L\" text=\"Engaged 12 mins (L)\" time=\"00:12\" PC=10.0000\n"
            "11 itFeeEarnerGroupSummary pat=2 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=4 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=3 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=6 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "48 itPageBreak\n"
            "50 itJumpLink text=\"Part 2 Schedule 2 - Party 1 Timed Letters Out\"\n"
            "3 itText B U text=\"Part 2 Schedule 2 - Party 1 Timed Letters Out\"\n"
            "21 itPartyAttendance grp=\"A\" party=\"Defendant\" att=\"Letter\" text=\"Letter (A)\" time=\"00:30\" date=\"03/04/2011\" noteNo=\"7\" note=\"Seen\" PC=50.0000\n"
            "21 itPartyAttendance CLS grp=\"L\" party=\"Defendant\" att=\"Call\" text=\"Call (L)\" time=\"00:12\" date=\"04/04/2011\" noteNo=\"7\" note=\"Seen\" PC=10.0000\n"
            "11 itFeeEarnerGroupSummary pat=5 grp=\"A\" text=\"Engaged 30 mins (A)\" time=\"00:30\" PC=50.0000\n"
            "11 itFeeEarnerGroupSummary pat=2 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=4 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=3 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=6 Ignore grp=\"A\" text=\"Engaged  (A)\"\n"
            "11 itFeeEarnerGroupSummary pat=5 CLS grp=\"L\" text=\"Engaged 12 mins (L)\" time=\"00:12\" PC=10.0000\n"
            "11 itFeeEarnerGroupSummary pat=2 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=4 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=3 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n"
            "11 itFeeEarnerGroupSummary pat=6 CLS Ignore grp=\"L\" text=\"Engaged  (L)\"\n");
  // Rows of the schedules belong to the bill's last part.
  EXPECT_EQ(engine.BillDocument.Schedules.Item(1)->Part, parts[1]);
}

TEST_F(SchedulesTest, EveryEnclosureOfAnIdentityGoesIntoOneSchedule) {
  // Identity S is enclosed twice with T in between. The second S joins the first schedule and its
  // name "Documents again" is not used, so T is number 2.
  Enclose(0, "S", "Documents");
  Enclose(0, "T", "Other");
  Enclose(0, "S", "Documents again");
  CompleteBillScheduleMarkers(engine, engine.BillDocument.Items);
  Schedules(engine, engine.BillDocument);
  long titles = 0, items = 0;
  for (const auto& row : engine.BillDocument.Schedules) {
    // A comparison adds 1 when it is true, so both lines count rows of a kind.
    titles += row->ItemType == itText;
    items += row->ItemType == itPartyAttendance;
    if (row->ItemType == itText) {
      EXPECT_TRUE(row->Text == "Part 1 Schedule 1 - Documents" || row->Text == "Part 1 Schedule 2 - Other")
          << row->Text;
    }
  }
  EXPECT_EQ(titles, 2);
  // Three enclosures with two attendances each make six rows, so the second enclosure of S is
  // neither lost nor doubled.
  EXPECT_EQ(items, 6);
}

// With no markers in the bill there must be no title and no page break either.
TEST_F(SchedulesTest, NoSchedulesLeaveAnEmptyList) {
  LayingOut(parts[0]);
  Schedules(engine, engine.BillDocument);
  EXPECT_EQ(engine.BillDocument.Schedules.ItemCount(), 0);
}

}  // namespace
}  // namespace qv
