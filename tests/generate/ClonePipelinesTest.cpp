/*
 * Generates the CLS schedule and the estimate and checks when they are made, what they log and
 * report, and how their rows differ from the bill's. Both work from a generated bill document and
 * have it made when it is out of date, which is why the bill is logged and filled even in tests
 * that never call GenerateBill. The first fixture builds a whole bill of two parts; the second
 * lays out one part and feeds hand-made rows to single passes.
 */
#include <algorithm>
#include <filesystem>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::RecordingProgress;

// The bill has one fee earner in one group. The first part holds an hour's attendance and a
// disbursement of 10.00, the second a disbursement of 20.00 and no time, so a test can leave out
// or change one part and watch the other.
class ClonePipelines : public testing::GenerationTest {
 protected:
  ClonePipelines() {
    fakes.context.Progress = &progress;
    fakes.context.DataFolder = data.Path();
    fakes.log = true;
    auto group = builder.Group("A", "Partner", "100.00");
    auto feeEarner = builder.FeeEarner("JS", group);
    first = builder.Part("Costs");
    auto step = builder.Step(first, "01/02/2010", "Advice");
    step->CLSScheduleDescription("Advice on funding");
    builder.Attendance(step, feeEarner, "01:00", "Advice");
    builder.Disbursement(step, "10.00");
    second = builder.Part("Appeal");
    builder.Disbursement(builder.Step(second, "02/02/2010", "Appeal"), "20.00");
  }

  std::string Log() const {
    std::string all;
    // Having no Logs folder yet gives an empty text, not an error. The files are joined in
    // whatever order the directory gives them, so counts can be drawn from the result but no
    // sequence.
    if (std::filesystem::exists(data / "Logs"))
      for (const auto& e : std::filesystem::directory_iterator(data / "Logs"))
        all += testing::TempFolder::Get(e.path().string());
    return all;
  }
  static long Count(const std::string& text, const std::string& what) {
    long n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: aa is
    // found twice in aaa.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static long CountKind(const clsPROExportItemHolder& list, std::int32_t kind) {
    long n = 0;
    for (const auto& row : list) n += row->ItemType == kind;
    return n;
  }

  testing::TempFolder data;
  RecordingProgress progress;
  std::shared_ptr<clsPROPart> first;
  std::shared_ptr<clsPROPart> second;
};

TEST_F(ClonePipelines, EachPipelineRunsOnlyWhenTheBillChanged) {
  ASSERT_TRUE(GenerateCLSSchedule(engine, builder.Shared()));
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  // These are copies of the row pointers. Comparing them later shows that the very same rows are
  // still there; rows generated afresh would be other objects even with equal contents.
  const auto clsRows = engine.CLSScheduleDocument.Items.Items();
  const auto estimateRows = engine.EstimateDocument.Items.Items();
  ASSERT_TRUE(GenerateCLSSchedule(engine, builder.Shared()));
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  std::string log = Log();
  // Four calls, one bill: the schedule and the estimate share the same generated bill document.
  EXPECT_EQ(Count(log, "Begin Bill Generation"), 1);
  EXPECT_EQ(Count(log, " : Begin CLS Schedule Generation\r\n"), 1);
  EXPECT_EQ(Count(log, " : End CLS Schedule Generation\r\n"), 1);
  EXPECT_EQ(Count(log, " : Begin Estimate Generation\r\n"), 1);
  EXPECT_EQ(Count(log, " : End Estimate Generation\r\n"), 1);
  EXPECT_EQ(engine.CLSScheduleDocument.Items.Items(), clsRows);
  EXPECT_EQ(engine.EstimateDocument.Items.Items(), estimateRows);

  // A changed bill field makes the estimate and, beneath it, the bill run a second time. The
  // schedule is not asked for again, so its count stays at 1.
  builder.Bill().TimeSpent("00:02");
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  log = Log();
  EXPECT_EQ(Count(log, "Begin Bill Generation"), 2);
  EXPECT_EQ(Count(log, "Begin Estimate Generation"), 2);
  EXPECT_EQ(Count(log, "Begin CLS Schedule Generation"), 1);
}

TEST_F(ClonePipelines, AnotherBillWithTheSameTextIsGeneratedAgain) {
  ASSERT_TRUE(GenerateCLSSchedule(engine, builder.Shared()));
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  testing::BillBuilder copy(std::make_shared<clsPROBill>());
  // The copy has the same XML as the first bill but is another object with parts of its own. If
  // the engine went by the text alone, the rows would still point to the first bill's parts.
  copy.Bill().XMLNode(builder.Bill().XMLNode());
  ASSERT_TRUE(GenerateCLSSchedule(engine, copy.Shared()));
  ASSERT_TRUE(GenerateEstimate(engine, copy.Shared()));
  EXPECT_EQ(engine.CLSScheduleDocument.Items.Item(1)->Part, copy.Bill().Part(1));
  EXPECT_EQ(engine.EstimateDocument.Items.Item(1)->Part, copy.Bill().Part(1));
}

TEST_F(ClonePipelines, ProgressOfTheCLSScheduleAndTheEstimate) {
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  progress.values.clear();
  progress.texts.clear();
  ASSERT_TRUE(GenerateCLSSchedule(engine, builder.Shared()));
  EXPECT_NE(std::find(progress.texts.begin(), progress.texts.end(), "Creating CLS Schedule Model"),
            progress.texts.end());
  EXPECT_EQ(progress.texts.back(), "Applying Totals");
  EXPECT_EQ(progress.values.back(), 8);
  EXPECT_EQ(progress.max, 8);
  progress.values.clear();
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  EXPECT_EQ(progress.values.back(), 7);
  EXPECT_EQ(progress.max, 8);
}

TEST_F(ClonePipelines, TheCLSScheduleLeavesTheBillAlone) {
  second->IncludeInCLSSchedule(false);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  const auto billRows = engine.BillDocument.Items.Items();
  const TotalHolder billTotals = engine.BillDocument.Totals;
  ASSERT_FALSE(billTotals.Total.IsZero());
  // Equal row pointers would not reveal a flag changed inside a row that both documents shared, so
  // the flags are compared too. Each row adds two digits, Hide then Ignore: 10 for a row that is
  // hidden but not ignored.
  auto flags = [&] {
    std::string out;
    for (const auto& row : engine.BillDocument.Items) out += std::to_string(row->Hide) + std::to_string(row->Ignore);
    return out;
  };
  const std::string billFlags = flags();
  ASSERT_TRUE(GenerateCLSSchedule(engine, builder.Shared()));
  EXPECT_EQ(engine.BillDocument.Items.Items(), billRows);
  EXPECT_EQ(engine.BillDocument.Totals.Total, billTotals.Total);
  EXPECT_EQ(flags(), billFlags);

  // The left-out part and the layout rows are gone; descriptions switch.
  for (const auto& row : engine.CLSScheduleDocument.Items) {
    EXPECT_NE(row->Part, second);
    EXPECT_NE(row->ItemType, itSixColumnInterPartesHeader);
    EXPECT_NE(row->ItemType, itCareAndConduct);
    EXPECT_NE(row->ItemType, itSolicitorsSuccessFee);
    if (row->ItemType == itStepDescription) {
      EXPECT_EQ(row->Text, "Advice on funding");
    }
  }
  for (const auto& row : engine.BillDocument.Items)
    if (row->ItemType == itStepDescription && row->Part == first) {
      EXPECT_EQ(row->Text, "Advice");
    }
}

TEST_F(ClonePipelines, TheEstimateNumbersFromOneAndDropsWhatItDoesNotShow) {
  first->ShowDateMarkersOnEstimateChronology(false);
  builder.Bill().SubTotals(false);
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  EXPECT_EQ(CountKind(engine.BillDocument.Items, itDate), 2);
  // Two steps give two date rows in the bill. The first part's is dropped from the estimate, which
  // leaves the second part's.
  EXPECT_EQ(CountKind(engine.EstimateDocument.Items, itDate), 1);
  EXPECT_EQ(CountKind(engine.EstimateDocument.Items, itCareAndConduct), 0);
  for (const auto& row : engine.EstimateDocument.Items) EXPECT_FALSE(row->CLS);

  // Numbers run from 1 over the estimate's own rows, whatever the bill's.
  long expected = 0;
  for (const auto& row : engine.EstimateDocument.Items)
    if (!row->ItemNumber.empty()) {
      EXPECT_EQ(row->ItemNumber, std::to_string(++expected));
    }
  EXPECT_GT(expected, 0);
  long billNumbers = 0;
  for (const auto& row : engine.BillDocument.Items) billNumbers += !row->ItemNumber.empty();
  // Blank care and conduct rows are cleared from both; the bill never numbers
  // fewer rows than the estimate.
  EXPECT_GE(billNumbers, expected);
}

TEST_F(ClonePipelines, TheEstimateCountsStepSuccessFeesAndTheLondonWeightingAsTheBillDoes) {
  auto part = builder.Part("Fixed costs");
  part->TotalDamagesRecovered("12500.00");
  part->LondonWeighting(true);
  part->LondonWeightingPercent("12.5");
  part->VAT(true);
  part->VATRate("20.00");
  part->SuccessFee(true);
  part->SuccessFeeRate("10");
  auto fee = builder.Step(part, "03/03/2011", "Trial")->AddSuccessFee();
  fee->Description("Trial");
  fee->BaseCosts("1000.00");
  ASSERT_TRUE(GenerateEstimate(engine, builder.Shared()));
  // Two zero totals would agree without proving anything. Comparing to four places also shows
  // differences smaller than a penny.
  ASSERT_FALSE(engine.BillDocument.Totals.ProfitCosts.IsZero());
  EXPECT_EQ(engine.EstimateDocument.Totals.ProfitCosts.ToText(4), engine.BillDocument.Totals.ProfitCosts.ToText(4));
  EXPECT_EQ(engine.EstimateDocument.Totals.Total.ToText(4), engine.BillDocument.Totals.Total.ToText(4));
}

class CLSSchedulePasses : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    LayingOut(part);
  }
  // Appends a row and returns a reference, so a test can set more fields in place. The reference
  // holds as long as the list keeps the row, and a pass that removes the row ends that.
  clsPROExportItem& Row(std::int32_t kind, const std::shared_ptr<clsPROFeeEarnerGroup>& group = nullptr) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = kind;
    row->Part = part;
    row->FeeEarnerGroup = group;
    list.AddItem(row);
    return *row;
  }
  std::shared_ptr<clsPROPart> part;
  clsPROExportItemHolder list;
};

TEST_F(CLSSchedulePasses, GroupSectionsSharingACLSScheduleGroupMergeWithTheirSubtotals) {
  auto schedule = builder.Group("S");
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  auto c = builder.Group("C");
  a->CLSScheduleGroupUniqueID(schedule->UniqueID());
  b->CLSScheduleGroupUniqueID(schedule->UniqueID());
  LayingOut(part);
  auto subTotal = [&](const char* amount, const char* vat) -> auto& {
    auto& row = Row(itSubTotal);
    row.ProfitCosts = *Money::Parse(amount);
    row.VAT = *Money::Parse(vat);
    return row;
  };
  // A group without a CLS schedule group opening an area loses its start.
  auto& startC = Row(itFeeEarnerGroupSectionStart, c);
  auto& onlyC = subTotal("5.00", "1.00");
  auto& startA = Row(itFeeEarnerGroupSectionStart, a);
  auto& subA = subTotal("10.00", "2.00");
  auto& startB = Row(itFeeEarnerGroupSectionStart, b);
  auto& subB = subTotal("20.00", "4.00");
  auto& hidden = subTotal("99.00", "9.00");
  hidden.Hide = true;
  Row(itFeeEarnerGroupSectionEnd);

  // A and B name the same schedule group, so B's start is ignored and its rows run on under A's.
  CombineAlikeCLSScheduleFeeEarnerGroupSections(engine, list);
  EXPECT_TRUE(startC.Ignore);
  EXPECT_FALSE(startA.Ignore);
  EXPECT_TRUE(startB.Ignore);
  // The sum gathers in the later subtotal: 10.00 + 20.00 = 30.00 and 2.00 + 4.00 = 6.00, and A's
  // own is ignored. The hidden 99.00 is neither added nor changed, and C's 5.00 stays apart.
  CombineAlikeCLSScheduleFeeEarnerGroupSubTotals(engine, list);
  EXPECT_TRUE(subA.Ignore);
  EXPECT_FALSE(subB.Ignore);
  EXPECT_EQ(subB.ProfitCosts.ToText(), "30.00");
  EXPECT_EQ(subB.VAT.ToText(), "6.00");
  EXPECT_EQ(onlyC.ProfitCosts.ToText(), "5.00");
  EXPECT_FALSE(onlyC.Ignore);
  EXPECT_EQ(hidden.ProfitCosts.ToText(), "99.00");
}

TEST_F(CLSSchedulePasses, RowsTheCLSScheduleNeverShows) {
  for (std::int32_t kind : {itSuccessFee, itCareAndConduct, itSplitPartyTotal, itScheduleStart, itAttendance,
                            itSubTotal, itPartyAttendance, itDisbursement})
    Row(kind);
  Row(itAttendance).CLS = true;
  Row(itText).SixColumnSpecific = true;
  auto& cls = Row(itSubTotal);
  cls.CLS = true;
  RemoveUnneededCLSScheduleItems(engine, list);
  RemoveUnneededAttendanceAndDocumentsItems(engine, list);
  std::string kinds;
  for (const auto& row : list) kinds += std::to_string(row->ItemType) + (row->Hide ? "h " : " ");
  // What is left is the inter partes attendance (7), subtotal (17), party attendance (21, hidden)
  // and disbursement (8), in the order they were added. The CLS attendance, the CLS subtotal and
  // the six column text are gone.
  EXPECT_EQ(kinds, "7 17 21h 8 ");

  // Four rows are left at this point, so these become items 5 and 6. The switch takes the CLS flag
  // from the attendance and leaves it on the subtotal.
  Row(itSubTotal).CLS = true;
  Row(itAttendance).CLS = true;
  SwitchAllItemsToInterPartes(engine, list);
  EXPECT_TRUE(list.Item(5)->CLS);
  EXPECT_FALSE(list.Item(6)->CLS);
}

TEST_F(CLSSchedulePasses, EstimateRemovesItsRows) {
  part->ShowDateMarkersOnEstimateChronology(false);
  auto other = builder.Part("Other");
  for (std::int32_t kind : {itDate, itCareAndConduct, itCombinedCommsReadout, itGeneralEnhancementSummary,
                            itSubTotal, itAttendance, itSixColumnBookEnd, itFeeEarnerGroupCombinedTime})
    Row(kind);
  Row(itDate).Part = other;
  Row(itAttendance).CLS = true;
  RemoveUnneededEstimateItems(engine, list);
  std::string kinds;
  for (const auto& row : list) kinds += std::to_string(row->ItemType) + " ";
  // The date that remains (5) belongs to the other part, whose setting was not touched; the first
  // part's date and the CLS attendance are removed.
  EXPECT_EQ(kinds, "17 7 24 5 ");
}

}  // namespace
}  // namespace qv
