// Success fees, their totals and care and conduct when the bill separates
// additional liabilities and travel and waiting, generated end to end.
#include <string>
#include <vector>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class SuccessFeeTotalsTest : public testing::GenerationTest {
 protected:
  // The expected figures below follow from these amounts. 01:30 at 200.00 an hour gives 300.00,
  // and the bulk item adds 50.00 of travel and waiting. The success fee is 25% of the full 350.00,
  // which is 87.50, while care and conduct is 50% of the 300.00 alone, 150.00, unless the part
  // includes travel and waiting.
  void SetUp() override {
    part = builder.Part("Costs");
    part->VATRate("20.00");
    part->SuccessFeeRate("25.00");
    part->CareAndConductRate("50.00");
    step = builder.Step(part, "01/02/2010", "Advice");
    auto group = builder.Group("A", "Partner", "200.00");
    builder.Attendance(step, builder.FeeEarner("JS", group), "01:30", "Attendance on client");
    auto bulk = step->AddBulkProfitCostsItem();
    bulk->Amount("50.00");
    bulk->TravelAndWaiting(true);
  }

  // Reads the rows of the latest generation in laid-out order, so it has to be called again after
  // each GenerateBill. Callers that use at(0) fail with an exception when there is no such row.
  std::vector<ExportItemPtr> Rows(std::int32_t type) const {
    std::vector<ExportItemPtr> out;
    for (const auto& row : engine.BillDocument.Items)
      if (row->ItemType == type) out.push_back(row);
    return out;
  }

  Money PartLine(std::int32_t summaryType) const {
    for (const auto& row : engine.BillDocument.Items)
      if (row->ItemType == itPartSummaryLine && row->SummaryItemType == summaryType && !row->CLS)
        return row->GeneralValue;
    // The amounts expected in these tests are not negative, so -1 marks a missing line and fails
    // the comparison, where zero could pass for a real value.
    return Money::FromPounds(-1);
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROChronologyStep> step;
};

TEST_F(SuccessFeeTotalsTest, SeparatedSolicitorsSuccessFeesAreTotalledAndHidden) {
  builder.Bill().SeparateAdditionalLiabilities(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // Every success fee row of the part stands behind the marker; the first
  // takes the whole base.
  const auto fees = Rows(itSolicitorsSuccessFee);
  ASSERT_EQ(fees.size(), 4u);
  EXPECT_EQ(fees[0]->Text, "Solicitor's Success Fee @ 25% of £350.00");
  EXPECT_EQ(fees[1]->Text, "Solicitor's Success Fee @ 25% of £0.00");
  for (const auto& fee : fees) EXPECT_TRUE(fee->Hide);
  const auto total = Rows(itSolicitorsSuccessFeeTotal).at(0);
  EXPECT_EQ(total->Text, "Total Solicitor's Success Fee @ 25% of £350.00");
  EXPECT_EQ(total->ProfitCosts.ToText(4), "87.5000");
  EXPECT_FALSE(total->Hide);
  // The totals are those of the bill that does not separate them: 300.00 +
  // 50.00 + 87.50 + care and conduct of 150.00 (travel and waiting left out).
  EXPECT_EQ(PartLine(stProfitCosts).ToText(4), "587.5000");
  // Profit costs of 587.50 plus VAT at 20%, 117.50, make 705.00.
  EXPECT_EQ(engine.BillDocument.Totals.Total.ToText(4), "705.0000");
  // Generating the same bill again without the separation must give the same sum, which shows that
  // the hidden rows and their visible total are not both counted.
  builder.Bill().SeparateAdditionalLiabilities(false);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(engine.BillDocument.Totals.Total.ToText(4), "705.0000");
}

TEST_F(SuccessFeeTotalsTest, CareAndConductOnTravelAndWaitingOnlyWhenThePartSaysSo) {
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  EXPECT_EQ(Rows(itCareAndConduct).at(0)->ProfitCosts.ToText(4), "150.0000");
  // The success fee takes in travel and waiting even without the setting: 25% of 350.00.
  EXPECT_EQ(Rows(itSolicitorsSuccessFee).at(0)->ProfitCosts.ToText(4), "87.5000");
  part->ApplyCareAndConductToTravelAndWaiting(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // Now 50% of 350.00 rather than of 300.00.
  EXPECT_EQ(Rows(itCareAndConduct).at(0)->ProfitCosts.ToText(4), "175.0000");
}

TEST_F(SuccessFeeTotalsTest, CounselsSuccessFeesAreTotalledPerCounsel) {
  builder.Bill().SeparateAdditionalLiabilities(true);
  for (const char* name : {"One", "Two", "Three"}) {
    auto counsel = builder.Bill().AddCounsel();
    counsel->Name(name);
    counsel->SuccessFee(true);
    counsel->SuccessFeeRate("50");
    counsel->VAT(true);
  }
  // Counsel are numbered from 1 here. The fee carries the counsel's unique ID, which ties it to
  // the right name in the total rows.
  auto addFee = [&](long counselIndex, const char* amount) {
    auto fee = builder.Disbursement(step, amount, "0.00", "Brief");
    fee->Counsel(true);
    fee->SuccessFee(true);
    fee->CounselUniqueID(builder.Bill().Counsel(counselIndex)->UniqueID());
  };
  addFee(1, "100.00");
  addFee(2, "200.00");
  addFee(1, "300.00");
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  for (const auto& row : Rows(itCounselsSuccessFee)) EXPECT_TRUE(row->Hide);
  std::vector<std::string> totals;
  for (const auto& row : Rows(itCounselsSuccessFeeTotal))
    totals.push_back(row->Text + " " + row->Dibs.ToText(2) + " " + row->VAT.ToText(2));
  // One has fees of 100.00 and 300.00, so the success fee is 50% of 400.00, 200.00, with 40.00 VAT
  // at 20%. Two gets 50% of 200.00. Three has no fees but still gets a total row, at zero.
  EXPECT_EQ(totals, (std::vector<std::string>{"Total Counsel's Success Fee @ 50% (One) 200.00 40.00",
                                              "Total Counsel's Success Fee @ 50% (Two) 100.00 20.00",
                                              "Total Counsel's Success Fee @ 50% (Three) 0.00 0.00"}));
  // The totals repeat their rows: counted once.
  EXPECT_EQ(PartLine(stCounselsFee).ToText(2), "900.00");

  // Excepted: the rows stay visible and the totals empty.
  builder.Bill().ExceptCounselsSuccessFee(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  for (const auto& row : Rows(itCounselsSuccessFee)) EXPECT_FALSE(row->Hide);
  for (const auto& row : Rows(itCounselsSuccessFeeTotal)) EXPECT_FALSE(row->HasMoney());
  // The exception changes which rows are shown and filled, while the part's line stays at 600.00
  // plus 300.00.
  EXPECT_EQ(PartLine(stCounselsFee).ToText(2), "900.00");
}

TEST_F(SuccessFeeTotalsTest, HeadingsShowOnlyWithBothKindsOfWork) {
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  for (const auto& row : engine.BillDocument.Items)
    if (row->ItemType == itInterPartesHeading || row->ItemType == itCLSHeading) {
      // With inter partes work alone, a heading row that was laid out must be marked Ignore.
      EXPECT_TRUE(row->Ignore);
    }
  auto clsBulk = step->AddBulkProfitCostsItem();
  clsBulk->Amount("10.00");
  clsBulk->CLS(true);
  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  // The count guards against the loop passing because it met no heading at all.
  long headings = 0;
  for (const auto& row : engine.BillDocument.Items)
    if (row->ItemType == itInterPartesHeading || row->ItemType == itCLSHeading) {
      ++headings;
      EXPECT_FALSE(row->Ignore);
    }
  EXPECT_EQ(headings, 2);
}

}  // namespace
}  // namespace qv
