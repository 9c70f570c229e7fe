// A bill of chronology work generated end to end: the amounts of its work
// rows, success fees, care and conduct, subtotals, VAT, part and bill
// summaries, and the totals it leaves for the footer.
#include <string>
#include <vector>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateSummaryPasses.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Four decimals let a test tell an unrounded 6.6667 from a rounded 6.6700.
std::string Amount(Money m) { return m.ToText(4); }

// Tests change the shared part, step or bill, call Generate, then read the rows and totals left in
// engine.BillDocument. The helpers look at the latest generation, so they must come after it, and
// a changed setting has no effect on them until Generate is called again.
class BillTotalsTest : public testing::GenerationTest {
 protected:
  // Profit costs in these tests carry VAT at 20%, so an expected VAT figure is a fifth of its
  // amount unless it was entered by hand.
  void SetUp() override {
    part = builder.Part("Costs");
    part->VAT(true);
    part->VATRate("20.00");
    step = builder.Step(part, "01/02/2010", "Advice");
  }

  /// The usual bill: an attendance of 01:30 at 200.00, 50.00 of bulk profit
  /// costs, a 25% success fee and 50% care and conduct.
  void UsualBill() {
    // The work comes to 1.5 × 200.00 + 50.00 = 350.00, the base of both percentages.
    auto group = builder.Group("A", "Partner", "200.00");
    auto feeEarner = builder.FeeEarner("JS", group);
    builder.Attendance(step, feeEarner, "01:30", "Attendance on client");
    Bulk("50.00");
    part->SuccessFee(true);
    part->SuccessFeeRate("25.00");
    part->CareAndConduct(true);
    part->CareAndConductRate("50.00");
  }

  // A lump sum needs no fee earner or time, which makes it the simplest way to put an exact amount
  // of profit costs on the step.
  void Bulk(const std::string& amount) {
    auto bulk = step->AddBulkProfitCostsItem();
    bulk->Description("Lump sum");
    bulk->Amount(amount);
  }

  // ASSERT_TRUE needs a void function, and on failure it leaves this helper, not the test that
  // called it.
  void Generate() { ASSERT_TRUE(GenerateBill(engine, builder.Shared())); }

  /// The visible rows of a kind, in order.
  std::vector<ExportItemPtr> Rows(std::int32_t type) const {
    // Rows are chosen by type alone, so those with Hide set are returned as well; the VAT row
    // checked in the usual bill is one of them.
    std::vector<ExportItemPtr> out;
    for (const auto& row : engine.BillDocument.Items)
      if (row->ItemType == type) out.push_back(row);
    return out;
  }

  /// The part (or bill) summary line of a kind and side.
  ExportItemPtr Line(std::int32_t itemType, std::int32_t summaryType, bool cls = false) const {
    // The first match wins. When there is none the test is marked failed and an empty item is
    // returned, so callers can read its fields without a null check.
    for (const auto& row : engine.BillDocument.Items)
      if (row->ItemType == itemType && row->SummaryItemType == summaryType && row->CLS == cls) return row;
    ADD_FAILURE() << "no summary line " << summaryType;
    return std::make_shared<clsPROExportItem>();
  }

  /// "text amount" of a part summary line.
  std::string PartLine(std::int32_t summaryType, bool cls = false) const {
    // Reads the text and the amount together, because a limit changes both: the wording explains
    // the reduction that the amount shows.
    const auto row = Line(itPartSummaryLine, summaryType, cls);
    return row->Text + " " + Amount(row->GeneralValue);
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROChronologyStep> step;
};

// Follows one bill from its work rows to the footer totals. 350.00 of work, 87.50 of success fee
// and 175.00 of care and conduct make 612.50; VAT of 122.50 brings it to 735.00.
TEST_F(BillTotalsTest, TheUsualBillCarriesEveryAmount) {
  UsualBill();
  Generate();
  const auto attendance = Rows(itAttendance).at(0);
  EXPECT_EQ(attendance->Text, "Attendance on client 1 hr 30 mins (A)");
  EXPECT_EQ(Amount(attendance->ProfitCosts), "300.0000");
  EXPECT_EQ(attendance->TTime, "01:30");

  const auto successFee = Rows(itSolicitorsSuccessFee).at(0);
  EXPECT_EQ(successFee->Text, "Solicitor's Success Fee @ 25% of £350.00");
  EXPECT_EQ(Amount(successFee->ProfitCosts), "87.5000");
  EXPECT_EQ(Amount(successFee->OriginalFigure), "350.0000");

  // Care and conduct is half of the 350.00 of work. Taken after the success fee it would be half
  // of 437.50, or 218.75.
  const auto careAndConduct = Rows(itCareAndConduct).at(0);
  EXPECT_EQ(careAndConduct->Text, "Care and Conduct @ 50%");
  EXPECT_EQ(Amount(careAndConduct->ProfitCosts), "175.0000");

  // The step's inter partes subtotal is the second subtotal row (CLS first).
  const auto subTotal = Rows(itSubTotal).at(1);
  ASSERT_FALSE(subTotal->CLS);
  EXPECT_EQ(Amount(subTotal->ProfitCosts), "612.5000");
  EXPECT_EQ(Amount(subTotal->VAT), "122.5000");

  const auto vatRows = Rows(itVAT);
  ASSERT_EQ(vatRows.size(), 2u);
  EXPECT_EQ(vatRows[1]->Text, "VAT @ 20%");
  EXPECT_EQ(Amount(vatRows[1]->VAT), "122.5000");
  EXPECT_TRUE(vatRows[1]->Hide);  // not a bill item

  EXPECT_EQ(PartLine(stProfitCosts), "Profit Costs: 612.5000");
  EXPECT_EQ(PartLine(stProfitCostsVAT), "VAT Thereon: 122.5000");
  // Without extended summaries the 87.50 is already inside the 612.50 of profit costs, so its own
  // line has to be zero or the total would count it twice.
  EXPECT_EQ(PartLine(stSolicitorsSuccessFee), "Solicitor's Success Fee: 0.0000");
  EXPECT_EQ(PartLine(stTotal), "Total: 735.0000");
  EXPECT_EQ(PartLine(stTotal, true), "Total: 0.0000");
  EXPECT_EQ(Amount(Line(itBillSummaryLine, stTotal)->GeneralValue), "735.0000");

  EXPECT_EQ(Amount(engine.BillDocument.Totals.ProfitCosts), "612.5000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.CounselsFees), "0.0000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.Disbursements), "0.0000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.Total), "735.0000");
  EXPECT_EQ(Amount(engine.BillDocument.InterPartesTotal), "735.0000");
}

// The same bill with the fee split out: 612.50 − 87.50 leaves 525.00, and the VAT of 122.50 splits
// into 105.00 and 17.50. Moving money between lines must leave the total at 735.00.
TEST_F(BillTotalsTest, ExtendedSummariesKeepTheSuccessFeeOnItsOwnLine) {
  UsualBill();
  builder.Bill().ExtendedPartAndBillSummaries(true);
  Generate();
  EXPECT_EQ(PartLine(stProfitCosts), "Profit Costs: 525.0000");
  EXPECT_EQ(PartLine(stProfitCostsVAT), "VAT Thereon: 105.0000");
  EXPECT_EQ(PartLine(stSolicitorsSuccessFee), "Solicitor's Success Fee: 87.5000");
  EXPECT_EQ(PartLine(stSolicitorsSuccessFeeVAT), "VAT Thereon: 17.5000");
  EXPECT_EQ(PartLine(stTotal), "Total: 735.0000");
  EXPECT_EQ(Amount(Line(itBillSummaryLine, stSolicitorsSuccessFee)->GeneralValue), "87.5000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.Total), "735.0000");
}

// Profit costs and VAT round at different points. Each 33.3333 counts as 33.33, giving 99.99,
// while its VAT stays at 6.6667 and the sum of 20.0001 is rounded to 20.00 on the VAT row.
TEST_F(BillTotalsTest, RowVATIsSummedUnroundedAndRoundedOnceOnTheVATRow) {
  for (int i = 0; i < 3; ++i) Bulk("33.3333");
  Generate();
  for (const auto& row : Rows(itBulkProfitCosts)) EXPECT_EQ(Amount(row->VAT), "6.6667");
  const auto subTotal = Rows(itSubTotal).at(1);
  EXPECT_EQ(Amount(subTotal->ProfitCosts), "99.9900");
  EXPECT_EQ(Amount(subTotal->VAT), "20.0001");
  EXPECT_EQ(Amount(Rows(itVAT).at(1)->VAT), "20.0000");

  // With VAT on individual items, rounding comes first: 6.67 three times is 20.01, a penny more
  // than before.
  builder.Bill().VATOnIndividualItems(true);
  Generate();
  EXPECT_EQ(Amount(Rows(itBulkProfitCosts).at(0)->VAT), "6.6700");
  EXPECT_EQ(Amount(Rows(itSubTotal).at(1)->VAT), "20.0100");
}

// The amount limit is applied before the percentage: 300.00 is cut to 250.00 and then halved to
// 125.00. The other way round, half of 300.00 would be 150.00 and the cap would never bite. VAT is
// charged on the limited figure, and a limit equal to the costs adds no wording.
TEST_F(BillTotalsTest, ProfitCostsLimits) {
  Bulk("300.00");
  struct Case {
    bool byAmount;
    const char* amount;
    bool byPercent;
    const char* percent;
    const char* line0;
    const char* vat;
  } cases[] = {
      {true, "250.00", false, "0.00", "Profit Costs (£300.00 Limited to £250.00): 250.0000", "50.0000"},
      {true, "300.00", false, "0.00", "Profit Costs: 300.0000", "60.0000"},
      {false, "0.00", true, "50.00", "Profit Costs (£300.00 Limited to 50%): 150.0000", "30.0000"},
      {true, "250.00", true, "50.00",
       "Profit Costs (£300.00 Limited to £250.00) (£250.00 Limited to 50%): 125.0000", "25.0000"},
  };
  // The cases share one part, so all four limit settings are written each time; one left out would
  // carry over from the case before.
  for (const auto& c : cases) {
    part->LimitProfitCostsByAmount(c.byAmount);
    part->LimitProfitCostsAmount(c.amount);
    part->LimitProfitCostsByPercent(c.byPercent);
    part->LimitProfitCostsPercent(c.percent);
    Generate();
    EXPECT_EQ(PartLine(stProfitCosts), c.line0) << c.line0;
    EXPECT_EQ(Amount(Line(itPartSummaryLine, stProfitCostsVAT)->GeneralValue), c.vat) << c.line0;
  }
}

// In the bill both limits act in turn: profit costs fall to 250.00, VAT makes that 300.00, and the
// total is halved to 150.00. For the schedule neither applies, so it shows 300.00 plus 60.00 of
// VAT.
TEST_F(BillTotalsTest, TheCLSScheduleAppliesNoInterPartesLimit) {
  Bulk("300.00");
  part->LimitProfitCostsByAmount(true);
  part->LimitProfitCostsAmount("250.00");
  part->LimitByPercent(true);
  part->LimitPercent("50");
  Generate();
  EXPECT_EQ(PartLine(stTotal), "Total (£300.00 Limited to 50%): 150.0000");
  // The CLS schedule works on a clone that starts without Hide and Ignore.
  for (const auto& row : engine.BillDocument.Items) row->Hide = row->Ignore = false;
  // Completes the summary lines a second time over the same rows, so the lines read below hold the
  // schedule's figures instead of the bill's.
  CompletePartSummaryItems(engine, engine.BillDocument.Items, ExportDocument::CLSSchedule);
  EXPECT_EQ(PartLine(stProfitCosts), "Profit Costs: 300.0000");
  EXPECT_EQ(PartLine(stTotal), "Total: 360.0000");
}

// A limit on the total applies after VAT and touches only the total. The line keeps the 360.00 in
// OriginalFigure, InterPartesTotal takes the limited 200.00, and the footer's profit costs stay at
// 300.00.
TEST_F(BillTotalsTest, TotalLimits) {
  Bulk("300.00");  // 360.00 with VAT
  part->LimitByAmount(true);
  part->LimitAmount("200.00");
  Generate();
  EXPECT_EQ(PartLine(stTotal), "Total (£360.00 Limited to £200.00): 200.0000");
  EXPECT_EQ(Amount(Line(itPartSummaryLine, stTotal)->OriginalFigure), "360.0000");
  EXPECT_EQ(Amount(engine.BillDocument.InterPartesTotal), "200.0000");
  // The lines above the total keep their amounts.
  EXPECT_EQ(Amount(engine.BillDocument.Totals.ProfitCosts), "300.0000");
}

// The fee's VAT is the 200.00 entered on it, while the VAT on the success fee is worked out: 50%
// of 1000.00 is 500.00, and 20% of that is 100.00.
TEST_F(BillTotalsTest, CounselsSuccessFeeFoldsIntoCounselsFee) {
  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Counsel One");
  counsel->VAT(true);
  counsel->SuccessFee(true);
  counsel->SuccessFeeRate("50.00");
  auto fee = builder.Disbursement(step, "1000.00", "200.00", "Brief fee");
  fee->Counsel(true);
  fee->SuccessFee(true);
  // Links the fee to its counsel by ID, which is where the name in the row texts and the 50% rate
  // come from.
  fee->CounselUniqueID(counsel->UniqueID());
  Generate();

  const auto feeRow = Rows(itDisbursement).at(0);
  EXPECT_EQ(feeRow->Text, "Brief fee (Counsel One)");
  EXPECT_EQ(Amount(feeRow->VAT), "200.0000");
  const auto successFee = Rows(itCounselsSuccessFee).at(0);
  EXPECT_EQ(successFee->Text, "Counsel's Success Fee (Counsel One) @ 50%");
  EXPECT_EQ(Amount(successFee->Dibs), "500.0000");
  EXPECT_EQ(Amount(successFee->VAT), "100.0000");
  EXPECT_EQ(PartLine(stCounselsFee), "Counsel's Fee: 1500.0000");
  EXPECT_EQ(PartLine(stCounselsFeeVAT), "VAT Thereon: 300.0000");
  // The lines for the individual counsel break down the 1500.00 already on the counsel's fee line.
  // They are hidden and must stay out of the total, which is 1500.00 + 300.00 = 1800.00.
  EXPECT_EQ(PartLine(stIndividualCounselsFee), "Counsel's Fee (Counsel One): 1000.0000");
  EXPECT_EQ(PartLine(stIndividualCounselsSuccessFee), "Counsel's Success Fee (Counsel One): 500.0000");
  EXPECT_TRUE(Line(itPartSummaryLine, stIndividualCounselsFee)->Hide);
  EXPECT_EQ(PartLine(stTotal), "Total: 1800.0000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.CounselsFees), "1500.0000");
  EXPECT_EQ(Amount(engine.BillDocument.Totals.Total), "1800.0000");
}

TEST_F(BillTotalsTest, EachDisbursementIsCountedOnOneLineOnly) {
  // Marks in combination: counsel's fee wins, then additional liability,
  // then bill fee.
  struct Case {
    bool counsel, additionalLiability, billFee;
    std::int32_t line;
  } cases[] = {
      {false, false, false, stDisbursements},
      {true, false, true, stCounselsFee},
      {false, true, true, stAdditionalLiabilities},
      {true, true, true, stCounselsFee},
      {false, false, true, stBillFee},
  };
  // One disbursement is re-marked for each case and the bill generated again, so all three marks
  // are set every time.
  builder.Bill().ExtendedPartAndBillSummaries(true);
  auto fee = builder.Disbursement(step, "100.00", "20.00", "Fee");
  for (const auto& c : cases) {
    fee->Counsel(c.counsel);
    fee->AdditionalLiability(c.additionalLiability);
    fee->BillFee(c.billFee);
    Generate();
    for (std::int32_t line : {stCounselsFee, stAdditionalLiabilities, stBillFee, stDisbursements}) {
      EXPECT_EQ(Amount(Line(itPartSummaryLine, line)->GeneralValue), line == c.line ? "100.0000" : "0.0000")
          << c.line << " " << line;
      // The VAT line is found as line + 1, so the summary type of a VAT line must come directly
      // after that of its amount.
      EXPECT_EQ(Amount(Line(itPartSummaryLine, line + 1)->GeneralValue), line == c.line ? "20.0000" : "0.0000")
          << c.line << " " << line;
    }
    // Catches a fee counted on two lines: 100.00 and its 20.00 of VAT may enter the total once.
    EXPECT_EQ(Amount(engine.BillDocument.Totals.Total), "120.0000") << c.line;
  }
}

// Entered VAT must survive when the amount is negative or zero. A test for amounts above zero
// anywhere on the way would lose the −20.00 of the credit or the 20.00 that stands alone.
TEST_F(BillTotalsTest, CreditsAndVATOnlyDisbursementsKeepTheirVAT) {
  struct Case {
    const char* amount;
    const char* vat;
    const char* total;
  } cases[] = {
      {"-100.00", "-20.00", "-120.0000"},
      {"0.00", "20.00", "20.0000"},
  };
  auto fee = builder.Disbursement(step, "0.00", "0.00", "Fee");
  for (const auto& c : cases) {
    fee->Amount(c.amount);
    fee->VAT(c.vat);
    Generate();
    EXPECT_EQ(Amount(Rows(itDisbursement).at(0)->VAT), Money::FromLeadingNumber(c.vat).ToText(4)) << c.amount;
    EXPECT_EQ(Amount(Line(itPartSummaryLine, stDisbursementsVAT)->GeneralValue),
              Money::FromLeadingNumber(c.vat).ToText(4))
        << c.amount;
    EXPECT_EQ(Amount(engine.BillDocument.Totals.Total), c.total) << c.amount;
  }
}

// The attendance is one hour at 100.00. Marked as bill fee it leaves the profit costs, so 50.00 +
// 10.00 and 100.00 + 20.00 make 180.00.
TEST_F(BillTotalsTest, BillFeeAttendancesMoveToTheBillFeeLine) {
  auto group = builder.Group("A", "Partner", "100.00");
  auto attendance = builder.Attendance(step, builder.FeeEarner("JS", group), "01:00", "Drafting the bill");
  attendance->BillFee(true);
  Bulk("50.00");
  Generate();
  EXPECT_EQ(PartLine(stProfitCosts), "Profit Costs: 50.0000");
  EXPECT_EQ(PartLine(stProfitCostsVAT), "VAT Thereon: 10.0000");
  EXPECT_EQ(PartLine(stBillFee), "Bill Fee: 100.0000");
  EXPECT_EQ(PartLine(stBillFeeVAT), "VAT Thereon: 20.0000");
  EXPECT_EQ(PartLine(stTotal), "Total: 180.0000");
  // A profit costs limit of the side keeps it in the profit costs.
  part->LimitProfitCostsByPercent(true);
  // A limit of 100% takes nothing off, yet it still counts as a limit: the 100.00 returns to the
  // profit costs and the bill fee line drops to zero.
  part->LimitProfitCostsPercent("100");
  Generate();
  EXPECT_EQ(PartLine(stProfitCosts), "Profit Costs (£150.00 Limited to 100%): 150.0000");
  EXPECT_EQ(PartLine(stBillFee), "Bill Fee: 0.0000");
}

}  // namespace
}  // namespace qv
