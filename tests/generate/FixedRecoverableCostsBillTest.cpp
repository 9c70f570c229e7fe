/*
 * Checks the section that works out fixed costs from the damages recovered: a base of 800.00, 20%
 * of the damages up to 5,000.00, 15% of the rest and, where set, a London weighting on their
 * total. The fixture makes one part in SetUp; a test then fills in the part, calls Generate, and
 * reads the rows from the engine's bill list, as a full dump or by the text of a row.
 */
#include "generate/mdExportGenerateFixedRecoverableCostsBill.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class FixedRecoverableCostsSection : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  void Generate() {
    LayingOut(part);
    FixedRecoverableCostsBill(engine);
  }

  /// The value of the row of that text (GeneralValue, or ProfitCosts).
  std::string Value(const std::string& text) const {
    // Returns the first row with the text. A row whose two amounts are both zero gives "0.0000",
    // which tells it from a row that is not there, "(none)".
    for (const auto& row : engine.BillDocument.Items)
      if (row->Text == text) return (row->GeneralValue.IsZero() ? row->ProfitCosts : row->GeneralValue).ToText(4);
    return "(none)";
  }

  std::shared_ptr<clsPROPart> part;
};

TEST_F(FixedRecoverableCostsSection, LaysOutTheCalculationWithTheLondonWeighting) {
  // Worked through: 20% of 5,000.00 is 1,000.00, 15% of the other 7,500.00 is 1,125.00, and with
  // 800.00 the total is 2,925.00; 12.5% of that is 365.625.
  part->TotalDamagesRecovered("12,500.00");
  part->LondonWeighting(true);
  part->LondonWeightingPercent("12.5");
  Generate();
  EXPECT_EQ(Dump(engine.BillDocument.Items),
            "50 itJumpLink text=\"Costs - Fixed Recoverable Costs\"\n"
            "55 itSectionStart\n"
            "4 itHeading B U text=\"Fixed Recoverable Costs\"\n"
            "34 itFixedRecoverableCostsValue B text=\"Total Damages Recovered:\" GV=12500.0000\n"
            "34 itFixedRecoverableCostsValue text=\"Base Costs:\" GV=800.0000\n"
            "34 itFixedRecoverableCostsValue text=\"20% of Damages up to \xC2\xA3" "5,000.00:\" GV=1000.0000\n"
            "34 itFixedRecoverableCostsValue text=\"15% of Damages over \xC2\xA3" "5,000.00:\" GV=1125.0000\n"
            "33 itBulkProfitCosts text=\"Total Profit Costs\" PC=2925.0000\n"
            "12 itSolicitorsSuccessFee AL\n"
            "35 itFixedRecoverableCostsProfitCosts text=\"London Weighting @ 12.5%\" PC=365.6250\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "56 itSectionEnd\n");
}

TEST_F(FixedRecoverableCostsSection, SharesOfTheDamages) {
  struct Case {
    const char* damages;
    const char* upTo5000;
    const char* over5000;
    const char* total;
  };
  // 5000.01 has one penny over the limit, and 15% of it is 0.0015, so the shares keep four
  // decimals. 7000abc is read as 7000: 2,000.00 over the limit gives 300.00.
  for (const Case& c : {Case{"4000.00", "800.0000", "0.0000", "1600.0000"},
                        Case{"5000.00", "1000.0000", "0.0000", "1800.0000"},
                        Case{"5000.01", "1000.0000", "0.0015", "1800.0015"},
                        Case{"100,000.00", "1000.0000", "14250.0000", "16050.0000"},
                        Case{"7000abc", "1000.0000", "300.0000", "2100.0000"}}) {
    SCOPED_TRACE(c.damages);
    // Value returns the first match, so rows of an earlier case must not be left in the list.
    engine.BillDocument.Items = clsPROExportItemHolder();
    part->TotalDamagesRecovered(c.damages);
    Generate();
    EXPECT_EQ(Value("Base Costs:"), "800.0000");
    EXPECT_EQ(Value("20% of Damages up to \xC2\xA3" "5,000.00:"), c.upTo5000);
    EXPECT_EQ(Value("15% of Damages over \xC2\xA3" "5,000.00:"), c.over5000);
    EXPECT_EQ(Value("Total Profit Costs"), c.total);
    EXPECT_EQ(Value("London Weighting @ 12.5%"), "(none)");
  }
}

TEST_F(FixedRecoverableCostsSection, NoDamagesGiveNoRowsAtAll) {
  for (const char* damages : {"0.00", "", "none", "0", "-0.00"}) {
    SCOPED_TRACE(damages);
    part->TotalDamagesRecovered(damages);
    // The weighting is on, yet without damages even its row is not laid out.
    part->LondonWeighting(true);
    Generate();
    EXPECT_EQ(engine.BillDocument.Items.ItemCount(), 0);
  }
}

TEST_F(FixedRecoverableCostsSection, ALondonWeightingOfNothingStillHasItsRow) {
  part->TotalDamagesRecovered("1000.00");
  part->LondonWeighting(true);
  part->LondonWeightingPercent("0");
  Generate();
  EXPECT_EQ(Value("London Weighting @ 0%"), "0.0000");
}

}  // namespace
}  // namespace qv
