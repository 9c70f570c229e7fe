/*
 * Checks the generation of a whole bill: GenerateBill takes the builder's bill, lays out its parts
 * in order, runs the steps and leaves the rows and totals in the engine's BillDocument. The tests
 * compare dumps of the rows with expected texts, read the progress and messages recorded by fakes,
 * and count generations to see when a bill comes from the cache. An unchanged bill keeps its rows,
 * a changed one is generated again, and one with a number out of range ends with a message and an
 * empty list. The last two tests call the total helpers directly.
 */
#include "generate/mdExportGenerateBillInit.h"

#include <filesystem>
#include <functional>
#include <regex>

#include "GenerationFixture.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

using testing::RecordingProgress;

// Adds a recorder of the progress shown to the engine, builder and fakes of the base fixture. The
// constructor hands its address to the fake context before the test body runs; the recorder
// belongs to the fixture, which gtest makes anew for each test, so recorded values do not carry
// over.
class GenerateBillTest : public testing::GenerationTest {
 protected:
  GenerateBillTest() { fakes.context.Progress = &progress; }

  /// The kinds of the rows of the bill's list, with their texts where set.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (const auto& row : engine.BillDocument.Items) out.push_back(testing::DumpExportItem(*row));
    return out;
  }

  /// The dump without item numbers, which have tests of their own.
  static std::string LayoutDump(const clsPROExportItemHolder& list) {
    // Takes out the space together with the number, so that a line with no="12" reads exactly like
    // one never numbered.
    return std::regex_replace(Dump(list), std::regex(" no=\"[0-9]+\""), "");
  }

  RecordingProgress progress;
};

// The bill summary of an empty bill: every line without money is ignored.
std::string BillSummaryRows() { return testing::ReadGolden("no-parts.bill.txt"); }

// The end of a part without money: both sides of its summary ignored, then
// its page break and end row.
const std::string kPartEndRows =
    "55 itSectionStart Ignore\n"
    "37 itPartSummaryLine Hide Ignore text=\"Profit Costs:\"\n"
    "37 itPartSummaryLine st=1 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=2 Hide Ignore text=\"Solicitor's Success Fee:\"\n"
    "37 itPartSummaryLine st=3 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=4 Hide Ignore text=\"Counsel's Fee:\"\n"
    "37 itPartSummaryLine st=5 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=6 Hide Ignore text=\"Counsel's Success Fee:\"\n"
    "37 itPartSummaryLine st=7 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=12 Hide Ignore text=\"Disbursements:\"\n"
    "37 itPartSummaryLine st=13 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=14 Hide Ignore text=\"Additional Liabilities:\"\n"
    "37 itPartSummaryLine st=15 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=16 Hide Ignore text=\"Bill Fee:\"\n"
    "37 itPartSummaryLine st=17 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=18 Hide Ignore text=\"Success Fee on Bill Fee:\"\n"
    "37 itPartSummaryLine st=19 Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=20 B U Hide Ignore text=\"Total:\"\n"
    "56 itSectionEnd Ignore\n"
    "55 itSectionStart Ignore\n"
    "37 itPartSummaryLine CLS Hide Ignore text=\"Profit Costs:\"\n"
    "37 itPartSummaryLine st=1 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=2 CLS Hide Ignore text=\"Solicitor's Success Fee:\"\n"
    "37 itPartSummaryLine st=3 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=4 CLS Hide Ignore text=\"Counsel's Fee:\"\n"
    "37 itPartSummaryLine st=5 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=6 CLS Hide Ignore text=\"Counsel's Success Fee:\"\n"
    "37 itPartSummaryLine st=7 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=12 CLS Hide Ignore text=\"Disbursements:\"\n"
    "37 itPartSummaryLine st=13 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=14 CLS Hide Ignore text=\"Additional Liabilities:\"\n"
    "37 itPartSummaryLine st=15 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=16 CLS Hide Ignore text=\"Bill Fee:\"\n"
    "37 itPartSummaryLine st=17 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=18 CLS Hide Ignore text=\"Success Fee on Bill Fee:\"\n"
    "37 itPartSummaryLine st=19 CLS Hide Ignore text=\"VAT Thereon:\"\n"
    "37 itPartSummaryLine st=20 B U CLS Hide Ignore text=\"Total:\"\n"
    "56 itSectionEnd Ignore\n"
    "48 itPageBreak\n"
    "1 itPartEnd\n";

// An empty part: its frame, every section cleared as blank, then the end
// of a part without money and the bill summary.
std::string EmptyPartRows() { return testing::ReadGolden("empty-part.bill.txt"); }

TEST_F(GenerateBillTest, LaysOutAPartFromStartToEnd) {
  builder.Part("Costs");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(LayoutDump(engine.BillDocument.Items), EmptyPartRows());
  EXPECT_EQ(engine.BillDocument.Schedules.ItemCount(), 0);
}

TEST_F(GenerateBillTest, LaysOutEachPartsChronologyAndMainItemsInTheirPlace) {
  builder.Bill().AutoNumberParts(true);
  builder.Bill().ShowChronologyHeader(true);
  // The part created first gets OrderID 2 and the other 1, so the expected rows, with the unnamed
  // part in front, show that OrderID decides and not the order of creation. With AutoNumberParts
  // the numbers follow that order too: "Part 1" has no name after it, "Part 2 : Appeal" does.
  auto second = builder.Part("Appeal");
  auto first = builder.Part("");
  second->OrderID(2);
  first->OrderID(1);
  first->CareAndConduct(true);
  // This date comes out as "Unknown Date" in the rows below.
  auto step = builder.Step(first, "01/01/1700", "Advice");
  // The attendance names no fee earner and brings in no money. Its row and the section around it
  // are still laid out but marked Ignore, while the date and the step's description stay unmarked.
  builder.Attendance(step, nullptr, "01:00", "Telephone call");
  // A party without attendances still gets its headings, headers and footers, marked Ignore; the
  // part Appeal has no party and so no such block.
  builder.Party(first, "Claimant");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  const std::string rows = LayoutDump(engine.BillDocument.Items);
  EXPECT_EQ(rows,
            "0 itPartStart\n"
            "50 itJumpLink text=\"Part 1 - Part Header\"\n"
            "4 itHeading B U text=\"Part 1\"\n"
            "50 itJumpLink text=\"Part 1 - Chronology\"\n"
            "4 itHeading B U text=\"Chronology\"\n"
            "55 itSectionStart Ignore\n"
            "5 itDate B U text=\"Unknown Date\"\n"
            "6 itStepDescription text=\"Advice\"\n"
            "7 itAttendance Ignore att=\"Telephone call\" text=\"Telephone call 1 hr\" time=\"01:00\"\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "4 itHeading B U text=\"Part A: Attendances upon and correspondences with parties:\"\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Claimant\"\n"
            "4 itHeading B U Ignore text=\"Claimant\"\n"
            "18 itPartyAttendanceHeader pat=5 U Ignore party=\"Claimant\" text=\"Timed Attendances\"\n"
            "19 itPartyAttendanceFooter pat=5 Ignore party=\"Claimant\"\n"
            "18 itPartyAttendanceHeader pat=2 U Ignore party=\"Claimant\" text=\"Personal Attendances\"\n"
            "19 itPartyAttendanceFooter pat=2 Ignore party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=4 ct=3 Ignore\n"
            "18 itPartyAttendanceHeader pat=4 U Ignore party=\"Claimant\" text=\"Timed Letters Out\"\n"
            "19 itPartyAttendanceFooter pat=4 Ignore party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=3 ct=1 Ignore\n"
            "18 itPartyAttendanceHeader pat=3 U Ignore party=\"Claimant\" text=\"Timed Telephone Attendances\"\n"
            "19 itPartyAttendanceFooter pat=3 Ignore party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=6 ct=2 Ignore\n"
            "18 itPartyAttendanceHeader pat=6 U Ignore party=\"Claimant\" text=\"Other Attendances\"\n"
            "19 itPartyAttendanceFooter pat=6 Ignore party=\"Claimant\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Documents\"\n"
            "4 itHeading B U Ignore text=\"Work done on Documents\"\n"
            "51 itScheduleStart pat=1 U Ignore sched=\"Work done on Documents\" schedID=\"Part 1 Documents\"\n"
            "52 itScheduleEnd pat=1 Ignore schedID=\"Part 1 Documents\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Additional Items\"\n"
            "4 itHeading B U Ignore text=\"Additional Items\"\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "16 itCareAndConduct B U Ignore text=\"Part B: Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct B U CLS Ignore text=\"Part B: Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Other Disbursements\"\n"
            "4 itHeading B U Ignore text=\"Other Disbursements\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Other Work Done\"\n"
            "4 itHeading B U Ignore text=\"Other Work Done\"\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Travel and Waiting\"\n"
            "4 itHeading B U Ignore text=\"Travel and Waiting\"\n"
            "46 itTravelAndWaitingMarker Ignore\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - Additional Liabilities\"\n"
            "4 itHeading B U Ignore text=\"Additional Liabilities\"\n"
            "47 itAdditionalLiabilitiesMarker Ignore\n"
            "13 itSolicitorsSuccessFeeTotal Ignore\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 1 - VAT\"\n"
            "4 itHeading B U Ignore text=\"VAT\"\n"
            "36 itVAT CLS Hide Ignore text=\"VAT @ 0%\"\n"
            "36 itVAT Hide Ignore text=\"VAT @ 0%\"\n"
            "56 itSectionEnd Ignore\n"
            + kPartEndRows +
            "0 itPartStart\n"
            "50 itJumpLink text=\"Part 2 : Appeal - Part Header\"\n"
            "4 itHeading B U text=\"Part 2 : Appeal\"\n"
            "50 itJumpLink text=\"Part 2 : Appeal - Chronology\"\n"
            "4 itHeading B U text=\"Chronology\"\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Documents\"\n"
            "4 itHeading B U Ignore text=\"Work done on Documents\"\n"
            "51 itScheduleStart pat=1 U Ignore sched=\"Work done on Documents\" schedID=\"Part 2 Documents\"\n"
            "52 itScheduleEnd pat=1 Ignore schedID=\"Part 2 Documents\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Additional Items\"\n"
            "4 itHeading B U Ignore text=\"Additional Items\"\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "16 itCareAndConduct B U Ignore text=\"Part B: Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct B U CLS Ignore text=\"Part B: Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Other Disbursements\"\n"
            "4 itHeading B U Ignore text=\"Other Disbursements\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Other Work Done\"\n"
            "4 itHeading B U Ignore text=\"Other Work Done\"\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Travel and Waiting\"\n"
            "4 itHeading B U Ignore text=\"Travel and Waiting\"\n"
            "46 itTravelAndWaitingMarker Ignore\n"
            "12 itSolicitorsSuccessFee AL Ignore text=\"Solicitor's Success Fee @ 0% of \xC2\xA3" "0.00\"\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - Additional Liabilities\"\n"
            "4 itHeading B U Ignore text=\"Additional Liabilities\"\n"
            "47 itAdditionalLiabilitiesMarker Ignore\n"
            "13 itSolicitorsSuccessFeeTotal Ignore\n"
            "16 itCareAndConduct Ignore text=\"Care and Conduct @ 0%\"\n"
            "16 itCareAndConduct CLS Ignore text=\"Care and Conduct @ 0%\"\n"
            "17 itSubTotal CLS Ignore text=\"Total\"\n"
            "17 itSubTotal Ignore text=\"Total\"\n"
            "56 itSectionEnd Ignore\n"
            "55 itSectionStart Ignore\n"
            "50 itJumpLink Ignore text=\"Part 2 : Appeal - VAT\"\n"
            "4 itHeading B U Ignore text=\"VAT\"\n"
            "36 itVAT CLS Hide Ignore text=\"VAT @ 0%\"\n"
            "36 itVAT Hide Ignore text=\"VAT @ 0%\"\n"
            "56 itSectionEnd Ignore\n"
            + kPartEndRows + BillSummaryRows());
  // Rows of the bill summary carry the blank part of the bill as a whole.
  for (const auto& row : engine.BillDocument.Items) {
    // Part headings are of kind itHeading too, so the heading of the summary can be told from them
    // by its text alone.
    if (row->ItemType == itBillSummaryLine || row->ItemType == itInterPartesHeading ||
        row->ItemType == itCLSHeading || row->ItemType == itBillSummaryStart ||
        (row->ItemType == itHeading && row->Text == "Bill Summary:"))
      continue;
    // Compares pointers: a row of a part refers to the part object of the bill itself, not to a
    // copy of it.
    ASSERT_TRUE(row->Part == first || row->Part == second) << testing::DumpExportItem(*row);
  }
}

TEST_F(GenerateBillTest, PartsAreLaidOutInTheUsersOrderNoneDropped) {
  // OrderIDs as a file from elsewhere may have them: repeated and with gaps.
  struct Case {
    // One part is made for each number, named A, B, C in the order of creation, so {5, 9, 2} gives
    // A 5, B 9 and C 2 and is laid out as C, A, B. Equal numbers keep the order of creation: {3,
    // 1, 1} gives B, C, A.
    std::vector<long> orderIDs;
    std::vector<std::string> expected;  // descriptions in the order laid out
  } cases[] = {
      {{2, 1}, {"B", "A"}},
      {{1, 2, 3}, {"A", "B", "C"}},
      {{3, 1, 1}, {"B", "C", "A"}},
      {{5, 9, 2}, {"C", "A", "B"}},
  };
  for (const auto& c : cases) {
    testing::BillBuilder fresh;
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < c.orderIDs.size(); ++i) fresh.Part(names[i])->OrderID(c.orderIDs[i]);
    // A new engine and builder for each case keep the parts and the cache of one case out of the
    // next.
    GenerationEngine g;
    ASSERT_TRUE(GenerateBill(g, fresh.Shared()));
    std::vector<std::string> laidOut;
    // A part opens with one itPartStart row, so these rows in turn give the parts as laid out; a
    // part dropped or repeated would make the two lists differ.
    for (const auto& row : g.BillDocument.Items)
      if (row->ItemType == itPartStart) laidOut.push_back(row->Part->Description());
    EXPECT_EQ(laidOut, c.expected);
    EXPECT_EQ(g.CurrentGenerationPart->Description(), c.expected.back());
    // Every part closes with a page break without a group, then its end.
    long ends = 0;
    for (long i = 1; i <= g.BillDocument.Items.ItemCount(); ++i) {
      const auto& row = g.BillDocument.Items.Item(i);
      if (row->ItemType != itPartEnd) continue;
      ++ends;
      // A part's end at position 1 would have nothing before it, and Item(0) throws; this check
      // ends the test first.
      ASSERT_GE(i, 2);
      EXPECT_EQ(g.BillDocument.Items.Item(i - 1)->ItemType, itPageBreak);
      EXPECT_FALSE(g.BillDocument.Items.Item(i - 1)->FeeEarnerGroup);
    }
    // Without this a list with no part ends at all would pass, since the checks in the loop would
    // not run.
    EXPECT_EQ(ends, static_cast<long>(c.orderIDs.size()));
  }
}

// Pins down the table of steps and what the user sees of it. The 53 steps are checked by a few
// texts and by the rule that neighbours differ, so that the text shown changes from step to step,
// with one stated exception.
TEST_F(GenerateBillTest, StepsShowTheirTextsAndCountOnPastTheMaximum) {
  const auto& steps = BillGenerationSteps();
  ASSERT_EQ(steps.size(), 53u);
  EXPECT_STREQ(steps[2].text, "Completing Counsel's Success Fees");
  EXPECT_STREQ(steps[19].text, steps[2].text);
  EXPECT_STREQ(steps[50].text, "Generating Notes");
  EXPECT_STREQ(steps[52].text, "Applying Totals");
  // Compares each text with the one before it. Index 19 is left out of the comparison, so it may
  // repeat the text of 18.
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (i != 19) {
      EXPECT_STRNE(steps[i].text, steps[i - 1].text) << i;
    }
  EXPECT_EQ(BillSectionGenerators().size(), 14u);

  builder.Part("Costs");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // One part ("Generating Bill Items" 1 of 1), the reset, then 1 to 53.
  std::vector<long> expected = {1, 0};
  for (long v = 1; v <= 53; ++v) expected.push_back(v);
  EXPECT_EQ(progress.values, expected);
  // The maximum set for the steps is 51, so the last two values, 52 and 53, go past it.
  EXPECT_EQ(progress.max, 51);
  // One text per value: one for the part, one empty at the reset, then 53 for the steps. Step i
  // therefore shows at texts[i + 2], and the last, step 52, at 54.
  ASSERT_EQ(progress.texts.size(), 55u);
  EXPECT_EQ(progress.texts[0], "Generating Bill Items");
  EXPECT_EQ(progress.texts[1], "");
  EXPECT_EQ(progress.texts[2], "Completing Attendances");
  EXPECT_EQ(progress.texts[54], "Applying Totals");
}

// Without parts nothing is laid out for them, but the steps still run to 53 and the bill summary
// is still written, with its lines ignored.
TEST_F(GenerateBillTest, ABillWithoutPartsStillRunsTheSteps) {
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(Dump(engine.BillDocument.Items), BillSummaryRows());
  EXPECT_FALSE(engine.CurrentGenerationPart);
  EXPECT_EQ(progress.texts.front(), "");  // no "Generating Bill Items"
  EXPECT_EQ(progress.values.back(), 53);
}

// Follows one engine through four calls: a first generation, the same bill unchanged, the bill
// after a change, and another bill with equal content. Just the second is served from the cache.
TEST_F(GenerateBillTest, AnUnchangedBillIsNotGeneratedAgain) {
  auto part = builder.Part("Costs");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // Copies of the row pointers, taken to compare by identity. Holding them also keeps the old rows
  // alive, so rows made later cannot turn up at the same addresses and look unchanged.
  const auto rows = engine.BillDocument.Items.Items();
  const auto writes = progress.writes;
  const auto generatedPart = engine.CurrentGenerationPart;
  EXPECT_EQ(engine.BillGenerationCount, 1u);

  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(progress.writes, writes);  // no progress shown
  EXPECT_EQ(engine.BillDocument.Items.Items(), rows);  // the very same rows
  EXPECT_EQ(engine.CurrentGenerationPart, generatedPart);
  EXPECT_EQ(engine.BillGenerationCount, 1u);

  // Any change of the document, shown in the bill or not, counts.
  builder.Bill().TimeSpent("00:01");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_GT(progress.writes, writes);
  // New rows, though the next line finds their dump the same: the time spent does not appear in
  // it.
  EXPECT_NE(engine.BillDocument.Items.Items(), rows);
  EXPECT_EQ(LayoutDump(engine.BillDocument.Items), EmptyPartRows());

  // Another bill with the same text is generated anew: the rows must refer
  // to the objects of that bill.
  testing::BillBuilder copy;
  copy.Part("Costs");
  copy.Bill().TimeSpent("00:01");
  const auto before = engine.BillDocument.Items.Items();
  ASSERT_TRUE(GenerateBill(engine, copy.Shared()));
  EXPECT_NE(engine.BillDocument.Items.Items(), before);
  // The rows lead to the new bill's own part; a list served because the text is equal would still
  // point into the old bill.
  EXPECT_EQ(engine.BillDocument.Items.Item(1)->Part, copy.Bill().Part(1));
}

// The engine keeps the documents of each bill it generates: generating one
// bill leaves another's alone, and that one comes from its cache afterwards.
TEST_F(GenerateBillTest, EachBillKeepsItsOwnDocuments) {
  // One disbursement in each bill: 100.00 and 20.00 give a total of 120.00 for A, 250.00 and 50.00
  // give 300.00 for B. The different totals show whose documents the engine is holding.
  builder.Disbursement(builder.Step(builder.Part("Costs"), "01/02/2010", "A"), "100.00", "20.00");
  const auto a = builder.Shared();
  testing::BillBuilder other;
  other.Disbursement(other.Step(other.Part("Costs"), "01/02/2010", "B"), "250.00", "50.00");
  const auto b = other.Shared();

  ASSERT_TRUE(GenerateBill(engine, a));
  ASSERT_TRUE(GenerateCLSSchedule(engine, a));
  const auto billRowsOfA = engine.BillDocument.Items.Items();
  const auto clsRowsOfA = engine.CLSScheduleDocument.Items.Items();
  EXPECT_EQ(engine.BillDocument.Totals.Disbursements, *Money::Parse("100"));
  EXPECT_EQ(engine.BillDocument.Totals.Total, *Money::Parse("120"));

  ASSERT_TRUE(GenerateBill(engine, b));
  // The count rises to 2 with the second bill; the schedule made for A did not add to it, since it
  // counts the generations of bills.
  EXPECT_EQ(engine.BillGenerationCount, 2u);
  EXPECT_EQ(engine.BillDocument.Totals.Disbursements, *Money::Parse("250"));
  EXPECT_EQ(engine.BillDocument.Totals.Total, *Money::Parse("300"));
  EXPECT_EQ(engine.BillDocument.Items.Item(1)->Part, b->Part(1));
  EXPECT_TRUE(engine.CLSScheduleDocument.Items.Items().empty());  // none made for B yet

  // A unchanged: both its documents come from the cache, with A's totals.
  ASSERT_TRUE(GenerateBill(engine, a));
  ASSERT_TRUE(GenerateCLSSchedule(engine, a));
  // Still 2: coming back to A is a lookup and not a new generation.
  EXPECT_EQ(engine.BillGenerationCount, 2u);
  EXPECT_EQ(engine.BillDocument.Items.Items(), billRowsOfA);
  EXPECT_EQ(engine.CLSScheduleDocument.Items.Items(), clsRowsOfA);
  EXPECT_EQ(engine.BillDocument.Totals.Disbursements, *Money::Parse("100"));
  EXPECT_EQ(engine.BillDocument.Totals.Total, *Money::Parse("120"));
  // The current part is restored together with the documents, so it is A's part and not the one of
  // B that was laid out last.
  EXPECT_EQ(engine.CurrentGenerationPart, a->Part(1));

  // B changed: generated again, and A kept for later.
  b->TimeSpent("00:01");
  ASSERT_TRUE(GenerateBill(engine, b));
  EXPECT_EQ(engine.BillGenerationCount, 3u);
  EXPECT_EQ(engine.BillDocument.Totals.Total, *Money::Parse("300"));
  ASSERT_TRUE(GenerateBill(engine, a));
  // A is still served after two generations of B, so the change to B did not push A out.
  EXPECT_EQ(engine.BillGenerationCount, 3u);
  EXPECT_EQ(engine.BillDocument.Items.Items(), billRowsOfA);
}

// Two calls for an unchanged bill may log one pair of lines, since the second is served from the
// cache; a change brings a second pair.
TEST_F(GenerateBillTest, LogsBeginAndEndOnlyWhenItGenerates) {
  testing::TempFolder data;
  fakes.context.DataFolder = data.Path();
  fakes.log = true;
  // Reads the files of the log folder into one text. The folder is looked for first because
  // iterating over a missing one throws.
  auto logText = [&] {
    std::string all;
    if (std::filesystem::exists(data / "Logs"))
      for (const auto& e : std::filesystem::directory_iterator(data / "Logs"))
        all += testing::TempFolder::Get(e.path().string());
    return all;
  };
  // Counts the places where the text is found. Going on one character after each hit, rather than
  // at it, is what ends the loop.
  auto count = [](const std::string& text, const std::string& what) {
    long n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  builder.Part("Costs");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  std::string log = logText();
  EXPECT_EQ(count(log, " : Begin Bill Generation\r\n"), 1);
  EXPECT_EQ(count(log, " : End Bill Generation\r\n"), 1);
  EXPECT_LT(log.find("Begin Bill Generation"), log.find("End Bill Generation"));

  builder.Bill().TimeSpent("00:02");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // Read again, since log holds the text as it was before the third call; the counts are totals
  // for the calls so far.
  log = logText();
  EXPECT_EQ(count(log, "Begin Bill Generation"), 2);
  EXPECT_EQ(count(log, "End Bill Generation"), 2);
}

// Follows a run that fails, a repeat that fails as well, and a success once the amount fits. The
// failure must leave nothing behind that a later call could take for a finished bill.
TEST_F(GenerateBillTest, AnAmountTooLargeEndsTheRunWithAMessageAndNoPartialLists) {
  auto part = builder.Part("Costs");
  auto step = part->AddChronologyStep();
  // Far beyond the range of money, yet the entry accepts it as text; the failure comes when the
  // bill is generated.
  step->AddBulkProfitCostsItem()->Amount("99999999999999999999999");
  EXPECT_FALSE(GenerateBill(engine, builder.Shared()));
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].title, "Generation Error");
  EXPECT_EQ(engine.BillDocument.Items.ItemCount(), 0);
  // No digest of the bill may remain from the failed run, and the run is not counted either.
  EXPECT_FALSE(engine.BillDocument.BillDigest);
  EXPECT_EQ(engine.BillGenerationCount, 0u);

  // The next call tries again (and fails again) instead of serving the cache.
  EXPECT_FALSE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(fakes.messages.shown.size(), 2u);

  step->BulkProfitCostsItem(1)->Amount("12.50");
  EXPECT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_GT(engine.BillDocument.Items.ItemCount(), 0);
}

// A count or a time beyond the whole-number range, or an amount or a rate
// beyond the range of money (a file from elsewhere), is never worked with at
// the nearer end of the range: the run stops with a message naming the
// entry, and the text stays as written.
TEST_F(GenerateBillTest, AValueTooLargeEndsTheRunWithAMessageNamingTheEntry) {
  // damage puts one value out of range into an otherwise sound bill; entry is the end of the
  // message, which leads from the part down to the field and gives the text as it stands in the
  // bill.
  struct Case {
    const char* name;
    std::function<void(testing::BillBuilder&, const std::shared_ptr<clsPROPart>&, const std::shared_ptr<clsPROFeeEarner>&)>
        damage;
    const char* entry;
  } cases[] = {
      {"letters in",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         b.Party(part, "Claimant")->CommsCounterByFeeEarnerUniqueID(earner->UniqueID())->LettersIn(99999999999);
       },
       "Part: Costs\r\nParty: Claimant\r\nFee Earner: AB\r\nField: Letters In\r\nText: 99999999999"},
      {"calls below the range",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         b.Party(part, "Defendant")->CommsCounterByFeeEarnerUniqueID(earner->UniqueID())->Calls(-99999999999);
       },
       "Part: Costs\r\nParty: Defendant\r\nFee Earner: AB\r\nField: Calls\r\nText: -99999999999"},
      {"letters out one past the range",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         // 2147483647 is the last whole number in range, so this is the first value that must
         // fail; ACountAtTheEndOfTheRangeIsPriced covers the last that must pass.
         b.Party(part, "Claimant")->CommsCounterByFeeEarnerUniqueID(earner->UniqueID())->LettersOut(2147483648);
       },
       "Part: Costs\r\nParty: Claimant\r\nFee Earner: AB\r\nField: Letters Out\r\nText: 2147483648"},
      {"time of an attendance in a step",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         // In minutes, 99,999,999 hours are 5,999,999,940, past the whole-number limit of
         // 2,147,483,647. The next case needs fewer: 40,000,000 hours are 2,400,000,000 minutes,
         // still past it.
         b.Attendance(b.Step(part, "01/02/2020", "Issue"), earner, "99999999:00");
       },
       "Part: Costs\r\nStep: Issue\r\nFee Earner: AB\r\nField: Time\r\nText: 99999999:00"},
      {"time of a documents item",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) { b.DocumentsItem(part, earner, "40000000:00"); },
       "Part: Costs\r\nFee Earner: AB\r\nField: Time\r\nText: 40000000:00"},
      {"hourly rate of a group in a part",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         // An attendance of one hour gives the rate something to price; the message still names
         // the group and its field, not the attendance.
         b.Attendance(b.Step(part, "01/02/2020", "Issue"), earner, "01:00");
         b.Bill().FeeEarnerGroup(1)->RateSetByPartUniqueID(part->UniqueID())->HourlyRate("999999999999999.00");
       },
       "Part: Costs\r\nFee Earner Group: FE\r\nField: Hourly Rate\r\nText: 999999999999999.00"},
      {"amount of a disbursement in a step",
       [](testing::BillBuilder& b, const auto& part, const auto&) {
         b.Step(part, "01/02/2020", "Issue")->AddDisbursement()->Amount("1000000000000000");
       },
       "Part: Costs\r\nStep: Issue\r\nField: Amount\r\nText: 1000000000000000"},
      {"a time at its rate beyond the range of money",
       [](testing::BillBuilder& b, const auto& part, const auto& earner) {
         // Rate and time are each accepted alone; it is the product, 9,000,000 hours at
         // 900,000,000.00, that reaches 8,100,000,000,000,000.00 and goes beyond the range. The
         // message names the time and not the rate.
         b.Bill().FeeEarnerGroup(1)->RateSetByPartUniqueID(part->UniqueID())->HourlyRate("900000000.00");
         b.Attendance(b.Party(part, "Claimant"), earner, "9000000:00");
       },
       "Part: Costs\r\nParty: Claimant\r\nFee Earner: AB\r\nField: Time\r\nText: 9000000:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages add up in the fixture's fakes, while engine and builder are new for each case, so
    // they are cleared for the count of one below.
    fakes.messages.shown.clear();
    GenerationEngine g;
    testing::BillBuilder b;
    auto part = b.Part("Costs");
    auto group = b.Group("FE", "Fee Earner", "100.00");
    // The counts of calls and letters get rates, so that they have a price to be worked out.
    for (const auto& rates : group->RateSetsCollection()) {
      rates->CallsRate("10.00");
      rates->LettersInRate("10.00");
      rates->LettersOutRate("10.00");
    }
    auto earner = b.FeeEarner("AB", group);
    c.damage(b, part, earner);
    // Taken after the damage and before the run, to show below that generating changes nothing in
    // the bill, not even the entry it could not use.
    const std::string text = b.Bill().XMLOutput();

    EXPECT_FALSE(GenerateBill(g, b.Shared()));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Generation Error");
    EXPECT_EQ(fakes.messages.shown[0].text,
              std::string("The bill could not be generated: it holds a number too large to work with.\r\n\r\n") +
                  c.entry);
    EXPECT_EQ(g.BillDocument.Items.ItemCount(), 0);
    EXPECT_EQ(b.Bill().XMLOutput(), text);
  }
}

// The last count the range holds is worked with as it stands.
TEST_F(GenerateBillTest, ACountAtTheEndOfTheRangeIsPriced) {
  auto part = builder.Part("Costs");
  auto group = builder.Group("FE");
  for (const auto& rates : group->RateSetsCollection()) rates->LettersInRate("0.01");
  auto earner = builder.FeeEarner("AB", group);
  // At 0.01 a letter, 2147483647 letters come to exactly 21474836.47; a count cut or rounded on
  // the way would show in the last digits.
  builder.Party(part, "Claimant")->CommsCounterByFeeEarnerUniqueID(earner->UniqueID())->LettersIn(2147483647);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_TRUE(fakes.messages.shown.empty());
  EXPECT_EQ(engine.BillDocument.Totals.ProfitCosts, *Money::Parse("21474836.47"));
}

// Checks which row supplies the total: a bill summary line with SummaryItemType 20 and CLS not
// set, and the last such row if there are several. The three cases with a single row each break
// one of these conditions and must give 0.
TEST_F(GenerateBillTest, InterPartesTotalIsTheLastInterPartesTotalLine) {
  auto line = [](std::int32_t type, std::int32_t summary, bool cls, const char* value) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = type;
    row->SummaryItemType = summary;
    row->CLS = cls;
    row->GeneralValue = *Money::Parse(value);
    return row;
  };
  struct Case {
    std::vector<ExportItemPtr> rows;
    const char* expected;
  } cases[] = {
      {{}, "0"},
      {{line(itBillSummaryLine, 20, true, "5")}, "0"},
      {{line(itPartSummaryLine, 20, false, "5")}, "0"},
      {{line(itBillSummaryLine, 19, false, "5")}, "0"},
      {{line(itBillSummaryLine, 20, false, "5"), line(itBillSummaryLine, 20, true, "7")}, "5"},
      {{line(itBillSummaryLine, 20, false, "5"), line(itBillSummaryLine, 20, false, "9")}, "9"},
  };
  // The pair 5 and 7 gives 5 because the 7 is a CLS line; 5 and 9 are both inter partes, so the
  // later 9 wins.
  for (const auto& c : cases) {
    GeneratedDocument document(ExportDocument::Bill);
    for (const auto& r : c.rows) document.Items.AddItem(r);
    // A value from before, which must be overwritten even when no row fits; the first case expects
    // 0 and not 123.
    document.InterPartesTotal = *Money::Parse("123");
    CalculateInterPartesTotal(engine, document);
    EXPECT_EQ(document.InterPartesTotal, *Money::Parse(c.expected));
  }
}

TEST_F(GenerateBillTest, TotalHoldersTakeFourRunningSums) {
  // Sum i becomes i + 100 pounds, so the sums all differ and the amount found in a holder tells
  // which sum it was taken from: 104 is sum 4.
  for (std::size_t i = 0; i < engine.BillSummaryTotals.size(); ++i)
    engine.BillSummaryTotals[i] = Money::FromPounds(static_cast<std::int64_t>(i) + 100);
  UpdateTotalHolders(engine, engine.BillDocument);
  // Sums 0, 4, 12 and 20 bear the same numbers as the summary lines for Profit Costs, Counsel's
  // Fee, Disbursements and Total in kPartEndRows.
  EXPECT_EQ(engine.BillDocument.Totals.ProfitCosts, Money::FromPounds(100));
  EXPECT_EQ(engine.BillDocument.Totals.CounselsFees, Money::FromPounds(104));
  EXPECT_EQ(engine.BillDocument.Totals.Disbursements, Money::FromPounds(112));
  EXPECT_EQ(engine.BillDocument.Totals.Total, Money::FromPounds(120));
  // The sums are the engine's and serve whichever document is passed, so the schedule and the
  // estimate receive the same amounts.
  UpdateTotalHolders(engine, engine.CLSScheduleDocument);
  UpdateTotalHolders(engine, engine.EstimateDocument);
  EXPECT_EQ(engine.CLSScheduleDocument.Totals.Total, Money::FromPounds(120));
  EXPECT_EQ(engine.EstimateDocument.Totals.ProfitCosts, Money::FromPounds(100));
}

}  // namespace
}  // namespace qv
