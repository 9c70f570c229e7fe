/*
 * Checks the passes that fill in summary rows once the rows they sum are already in an export
 * list. Each test makes its groups, begins the bill on the engine, builds a short list by hand,
 * runs one or two passes over it and compares the resulting texts, times and profit costs.
 * Position in the list matters, because a group summary counts only rows that stand above it.
 */
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"

#include <initializer_list>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class GroupSummaries : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  // A null group is allowed and makes a row that goes into no group's sum.
  ExportItemPtr Row(std::int32_t itemType, const std::shared_ptr<clsPROFeeEarnerGroup>& group,
                    const std::string& time = "00:00", const char* profitCosts = "0") {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = itemType;
    row->FeeEarnerGroup = group;
    row->TTime = time;
    row->ProfitCosts = Money::FromLeadingNumber(profitCosts);
    row->Part = part;
    return row;
  }

  // Rows keep the order they are written in, and Item counts from 1, so the second row given is
  // Item(2).
  static clsPROExportItemHolder List(std::initializer_list<ExportItemPtr> rows) {
    clsPROExportItemHolder list;
    for (const auto& row : rows) list.AddItem(row);
    return list;
  }

  std::shared_ptr<clsPROPart> part;
};

// Sums are kept per group and start again at that group's own summary, so A's first two summaries
// leave B's 6 minutes waiting for B's summary further down.
TEST_F(GroupSummaries, EachSummaryTakesItsGroupsRowsSinceItsPreviousOne) {
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  engine.BeginBill(builder.Shared());
  // Hidden rows still count but ignored ones don't: A's third summary is 00:10 plus 00:12, 22
  // minutes, and 5 plus 20, 25.0000, without the 05:00 and 500.
  auto hidden = Row(itDocumentsItem, a, "00:10", "5");
  hidden->Hide = true;
  auto ignored = Row(itPartyAttendance, a, "05:00", "500");
  ignored->Ignore = true;
  auto list = List({
      Row(itPartyAttendance, a, "01:00", "150"), Row(itPartyAttendance, a, "00:30", "75"),
      Row(itPartyAttendance, b, "00:06", "10"), Row(itAttendance, a, "09:00", "900"),  // not a summarised kind
      Row(itFeeEarnerGroupSummary, a),
      Row(itFeeEarnerGroupSummary, a),  // nothing since the previous one
      hidden, ignored, Row(itCombinedTime, a, "00:12", "20"), Row(itPartyAttendance, nullptr, "01:00", "99"),
      Row(itFeeEarnerGroupSummary, a), Row(itFeeEarnerGroupSummary, b),
      Row(itPartyAttendance, b, "00:30", "1"),  // carried to no summary
  });
  CompleteFeeEarnerGroupSummaries(engine, list, ExportDocument::Bill);
  // Cutting the dump at the first "11 ", the kind number of a group summary, skips the four work
  // rows above it.
  EXPECT_EQ(Dump(list).substr(Dump(list).find("11 ")),
            "11 itFeeEarnerGroupSummary grp=\"A\" text=\"Engaged 1 hr 30 mins (A)\" time=\"01:30\" PC=225.0000\n"
            "11 itFeeEarnerGroupSummary grp=\"A\" text=\"Engaged  (A)\"\n"
            "25 itDocumentsItem Hide grp=\"A\" time=\"00:10\" PC=5.0000\n"
            "21 itPartyAttendance Ignore grp=\"A\" time=\"05:00\" PC=500.0000\n"
            "10 itCombinedTime grp=\"A\" time=\"00:12\" PC=20.0000\n"
            "21 itPartyAttendance time=\"01:00\" PC=99.0000\n"
            "11 itFeeEarnerGroupSummary grp=\"A\" text=\"Engaged 22 mins (A)\" time=\"00:22\" PC=25.0000\n"
            "11 itFeeEarnerGroupSummary grp=\"B\" text=\"Engaged 6 mins (B)\" time=\"00:06\" PC=10.0000\n"
            "21 itPartyAttendance grp=\"B\" time=\"00:30\" PC=1.0000\n");
}

// A's summary is named after C, the group its CLS schedule ID points to, though the 30 minutes
// were gathered under A. C points to no group, so its summary gets neither time nor name.
TEST_F(GroupSummaries, OnTheCLSScheduleSummariesNameTheCLSScheduleGroupAndStandApart) {
  auto a = builder.Group("A");
  auto c = builder.Group("C");
  a->CLSScheduleGroupUniqueID(c->UniqueID());
  engine.BeginBill(builder.Shared());
  auto list = List({Row(itPartyAttendance, a, "00:30", "50"), Row(itFeeEarnerGroupSummary, a),
                    Row(itFeeEarnerGroupSummary, c)});
  // Cleared first, so the check below shows that the pass sets RowBefore.
  list.Item(2)->RowBefore = false;
  list.Item(3)->RowBefore = false;
  CompleteFeeEarnerGroupSummaries(engine, list, ExportDocument::CLSSchedule);
  EXPECT_EQ(list.Item(2)->Text, "Engaged 30 mins (C)");
  EXPECT_TRUE(list.Item(2)->RowBefore);
  EXPECT_EQ(list.Item(3)->Text, "Engaged ");
}

TEST_F(GroupSummaries, CombinedTimeOfTheEstimate) {
  auto a = builder.Group("A", "A", "150.00");
  auto fe = builder.FeeEarner("JS", a);
  auto idle = builder.FeeEarner("MB", a);
  auto party = builder.Party(part, "Claimant");
  auto counter = party->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
  ASSERT_TRUE(counter);
  // 90 minutes at A's rate of 150.00 gives the 225.0000 expected on the JS row.
  counter->CombinedTime("01:30");
  engine.BeginBill(builder.Shared());

  auto row = [&](const std::shared_ptr<clsPROFeeEarner>& f) {
    auto r = Row(itCombinedTime, a);
    r->Party = party;
    r->FeeEarner = f;
    return r;
  };
  auto list = List({row(fe), row(idle), Row(itCommsReadout, a, "00:12", "30"),
                    Row(itFeeEarnerGroupSummary, a, "01:00", "150"), Row(itFeeEarnerGroupCombinedTime, a)});
  list.Item(2)->Ignore = true;  // ignored combined time rows are filled, not summed
  // Has to run first, since the next pass sums the times and costs that this one puts on the
  // combined time rows.
  CompleteCombinedTime(engine, list);
  CompleteFeeEarnerGroupCombinedTimeSummaries(engine, list);
  // The total is 01:30 plus 00:12 plus 01:00, 2 hrs 42 mins, and 225 plus 30 plus 150, 405. Rows
  // summed into it become hidden; the ignored one does not.
  EXPECT_EQ(Dump(list),
            "10 itCombinedTime Hide grp=\"A\" fe=\"JS\" party=\"Claimant\" text=\"Combined time for A\" "
            "time=\"01:30\" PC=225.0000\n"
            "10 itCombinedTime Ignore grp=\"A\" fe=\"MB\" party=\"Claimant\" text=\"Combined time for A\"\n"
            "22 itCommsReadout Hide grp=\"A\" time=\"00:12\" PC=30.0000\n"
            "11 itFeeEarnerGroupSummary Hide grp=\"A\" time=\"01:00\" PC=150.0000\n"
            "24 itFeeEarnerGroupCombinedTime grp=\"A\" text=\"Engaged 2 hrs 42 mins (A)\" PC=405.0000\n");
}

}  // namespace
}  // namespace qv
