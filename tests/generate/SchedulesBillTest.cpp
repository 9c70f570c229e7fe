// A party's timed letters out sent to a schedule, generated end to end.
#include <algorithm>
#include <string>
#include <vector>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"

namespace qv {
namespace {

class SchedulesBillTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    // The rate of 100.00 is what the twelve minute letters are priced at below.
    feeEarner = builder.FeeEarner("JS", builder.Group("A", "Partner", "100.00"));
    claimant = builder.Party(part, "Claimant");
    defendant = builder.Party(part, "Defendant");
    builder.Bill().SeparatePartyAttendanceTypes(true);
  }

  // Sets both halves of the arrangement: the party's flag asks for the schedule, and the
  // attendance's flag makes it a letter of the type that goes there.
  void TimedLetterOut(const std::shared_ptr<clsPROParty>& party, const std::string& description) {
    party->ScheduleOfTimedLettersOut(true);
    builder.Attendance(party, feeEarner, "00:12", description, "03/04/2011")->TimedLetterOut(true);
  }

  /// The visible rows of a list of a kind.
  static std::vector<ExportItemPtr> Rows(const clsPROExportItemHolder& list, std::int32_t type) {
    // Keeps list order and leaves out invisible rows, so a row that is in the list but not shown
    // counts as absent in these tests.
    std::vector<ExportItemPtr> out;
    for (const auto& row : list)
      if (row->Visible() && row->ItemType == type) out.push_back(row);
    return out;
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarner> feeEarner;
  std::shared_ptr<clsPROParty> claimant, defendant;
};

TEST_F(SchedulesBillTest, TimedLettersOutOfTheSecondParty) {
  TimedLetterOut(defendant, "Letter to defendant");
  // Runs the whole generation and not a single step of it, and stops the test on failure because
  // the lists would then tell nothing.
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));

  const auto starts = Rows(engine.BillDocument.Items, itScheduleStart);
  ASSERT_EQ(starts.size(), 1u) << Dump(engine.BillDocument.Items);
  EXPECT_EQ(starts[0]->Text, "See attached Schedule 1");
  // The ID names the party by its position, 2, while the text shown says Schedule 1: schedules are
  // numbered as they occur, and the claimant has none.
  EXPECT_EQ(starts[0]->ScheduleID, "Part 1 Party 2 Timed Letters Out");
  // The letter itself is on the schedule, not in the bill.
  for (const auto& row : Rows(engine.BillDocument.Items, itPartyAttendance)) ADD_FAILURE() << row->Text;

  const auto titles = Rows(engine.BillDocument.Schedules, itText);
  // Has to be an ASSERT, as the next line reads the first title; the dump shows the whole list if
  // the count is wrong.
  ASSERT_EQ(titles.size(), 1u) << Dump(engine.BillDocument.Schedules);
  EXPECT_EQ(titles[0]->Text, "Part 1 Schedule 1 - Timed Letters Out on Defendant");
  const auto letters = Rows(engine.BillDocument.Schedules, itPartyAttendance);
  ASSERT_EQ(letters.size(), 1u);
  // Twelve minutes are 0.2 of an hour, which at 100.00 make 20.
  EXPECT_EQ(letters[0]->ProfitCosts.ToText(4), "20.0000");
  // A lone schedule has nothing to be parted from, so it gets no page break.
  EXPECT_TRUE(Rows(engine.BillDocument.Schedules, itPageBreak).empty());
}

TEST_F(SchedulesBillTest, TwoSchedulesHaveOnePageBreakBetweenThem) {
  TimedLetterOut(claimant, "Letter to claimant");
  TimedLetterOut(defendant, "Letter to defendant");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));

  const auto titles = Rows(engine.BillDocument.Schedules, itText);
  ASSERT_EQ(titles.size(), 2u) << Dump(engine.BillDocument.Schedules);
  EXPECT_EQ(titles[0]->Text, "Part 1 Schedule 1 - Timed Letters Out on Claimant");
  EXPECT_EQ(titles[1]->Text, "Part 1 Schedule 2 - Timed Letters Out on Defendant");
  // Takes all visible kinds in order, since both the number of page breaks and their place matter.
  std::vector<std::int32_t> kinds;
  for (const auto& row : engine.BillDocument.Schedules)
    if (row->Visible()) kinds.push_back(row->ItemType);
  const auto breaks = std::count(kinds.begin(), kinds.end(), itPageBreak);
  EXPECT_EQ(breaks, 1) << Dump(engine.BillDocument.Schedules);
  // One break that is not the last row rules out a blank page at the end. The list cannot be empty
  // here, because two titles were asserted above.
  EXPECT_NE(kinds.back(), itPageBreak);
}

}  // namespace
}  // namespace qv
