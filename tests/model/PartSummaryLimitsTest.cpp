/*
 * Checks how a part's summary lines are limited. A limit is read from the part's settings, chosen
 * by line (profit costs or total) and by side (a flag picks the CLS settings), and is then applied
 * to a figure: the amount cap first, the percentage to what is left. The result carries the label
 * text, the limited value and, if something was cut, the figure before the last cut. VAT on
 * limited profit costs and the text form of a percentage are checked separately.
 */
#include <gtest/gtest.h>

#include "model/values/Money.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdPartSummaryLimits.h"

namespace qv {
namespace {

// Use only with literals that parse, as the result is dereferenced without a test.
Money M(const char* text) { return *Money::Parse(text); }

// The pound sign in UTF-8, kept as its own literal because a hex escape runs on through following
// hex digits and would swallow the 1 of 1,250.00.
#define POUND "\xC2\xA3"

TEST(PartSummaryLimits, AmountThenPercentage) {
  const struct {
    const char* value;
    // Given in the order byAmount, amount, byPercent, percent; {} switches both limits off.
    SummaryLimit limit;
    const char* text;
    const char* limited;
    const char* originalFigure;  // empty: none
  } cases[] = {
      {"1250.00", {}, "Profit Costs:", "1250.00", ""},
      {"1250.00", {true, "1000.00", false, "0.00"}, "Profit Costs (" POUND "1,250.00 Limited to " POUND "1,000.00):",
       "1000.00", "1250.00"},
      {"1000.00", {true, "1000.00", false, "0.00"}, "Profit Costs:", "1000.00", ""},  // equal is not limited
      {"999.99", {true, "1000.00", false, "0.00"}, "Profit Costs:", "999.99", ""},
      {"1250.00", {true, "1000.00", true, "50.00"},
       "Profit Costs (" POUND "1,250.00 Limited to " POUND "1,000.00) (" POUND "1,000.00 Limited to 50%):", "500.00",
       "1000.00"},
      {"1000.00", {false, "0.00", true, "12.5"}, "Profit Costs (" POUND "1,000.00 Limited to 12.5%):", "125.00",
       "1000.00"},
      {"10.01", {false, "0.00", true, "17.5"}, "Profit Costs (" POUND "10.01 Limited to 17.5%):", "1.7518", "10.01"},
      {"1000.00", {false, "0.00", true, "abc"}, "Profit Costs (" POUND "1,000.00 Limited to 0%):", "0", "1000.00"},
      {"1000.00", {true, "abc", false, "0.00"}, "Profit Costs:", "1000.00", ""},  // no number: no cap
      {"1000.00", {true, "0.00", false, "0.00"}, "Profit Costs (" POUND "1,000.00 Limited to " POUND "0.00):", "0",
       "1000.00"},
  };
  for (const auto& c : cases) {
    const LimitedLine line = ApplySummaryLimit("Profit Costs", M(c.value), c.limit);
    EXPECT_EQ(line.text, c.text) << c.value;
    // With both limits on, 1250.00 is capped to 1000.00 and then halved to 500.00. Results are not
    // rounded to pence: 10.01 at 17.5% is 1.75175, held as 1.7518.
    EXPECT_EQ(line.value, M(c.limited)) << c.value;
    if (*c.originalFigure) {
      ASSERT_TRUE(line.originalFigure) << c.value;
      EXPECT_EQ(*line.originalFigure, M(c.originalFigure)) << c.value;
    } else {
      EXPECT_FALSE(line.originalFigure) << c.value;
    }
  }
}

TEST(PartSummaryLimits, SettingsOfEachSideAndVAT) {
  clsPROPart part;
  part.LimitProfitCostsByAmount(true);
  part.LimitProfitCostsAmount("100.00");
  part.LimitCLSProfitCostsByPercent(true);
  part.LimitCLSProfitCostsPercent("40.00");
  part.LimitByPercent(true);
  part.LimitPercent("90");
  part.LimitCLSByAmount(true);
  part.LimitCLSAmount("5.00");

  // Each limit set above uses a different side and kind, so reading the wrong group of settings
  // shows up here.
  const SummaryLimit ipPC = ProfitCostsLimit(part, false);
  EXPECT_TRUE(ipPC.byAmount);
  EXPECT_EQ(ipPC.amount, "100.00");
  EXPECT_FALSE(ipPC.byPercent);
  const SummaryLimit clsPC = ProfitCostsLimit(part, true);
  EXPECT_FALSE(clsPC.byAmount);
  EXPECT_TRUE(clsPC.byPercent);
  EXPECT_EQ(clsPC.percent, "40.00");
  EXPECT_TRUE(TotalLimit(part, false).byPercent);
  EXPECT_EQ(TotalLimit(part, false).percent, "90");
  EXPECT_TRUE(TotalLimit(part, true).byAmount);
  EXPECT_EQ(TotalLimit(part, true).amount, "5.00");

  // VAT on limited profit costs follows the part's rate only while it charges VAT.
  part.VATRate("17.50");
  // A new part charges VAT by default, so 17.5% of 100.00 gives 17.50; an empty limit yields no
  // VAT figure at all.
  EXPECT_EQ(LimitedProfitCostsVAT(part, ipPC, M("100.00")), M("17.50"));
  EXPECT_EQ(LimitedProfitCostsVAT(part, SummaryLimit{}, M("100.00")), std::nullopt);
  part.VAT(false);
  EXPECT_EQ(LimitedProfitCostsVAT(part, ipPC, M("100.00")), std::nullopt);
}

TEST(PartSummaryLimits, PercentageNote) {
  const struct {
    const char* percent;
    const char* note;
  } cases[] = {{"50.00", "50%"}, {"17.50", "17.5%"}, {"12.345", "12.345%"}, {"0.00", "0%"}, {"", "0%"}};
  // Trailing zeros and a bare decimal point are dropped, and empty text counts as zero.
  for (const auto& c : cases) EXPECT_EQ(PercentageNote(c.percent), c.note);
}

}  // namespace
}  // namespace qv
