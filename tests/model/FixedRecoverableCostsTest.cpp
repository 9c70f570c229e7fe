/*
 * Checks the fixed costs worked out from an amount of damages: a base of 800.00, plus 20% of the
 * first 5000 and 15% of the rest.
 */
#include <gtest/gtest.h>

#include "model/values/Money.h"
#include "model/billtools/mdFixedRecoverableCostsCalculations.h"

namespace qv {
namespace {

// The text must parse, since the result is dereferenced unchecked.
Money M(const char* text) { return *Money::Parse(text); }

TEST(FixedRecoverableCosts, SharesAndTotalByDamages) {
  EXPECT_EQ(FixedBaseCosts(), M("800.00"));
  // For 8000.00 that is 1000.00 + 450.00 + 800.00 = 2250.00. Shares are not rounded to pennies:
  // 4999.99 gives 999.998.
  const struct {
    const char* damages;
    const char* upTo5000;
    const char* over5000;
    const char* total;
  } cases[] = {
      {"0.00", "0.00", "0", "800.00"},
      {"3000.00", "600.00", "0", "1400.00"},
      {"1234.5678", "246.9136", "0", "1046.9136"},
      {"4999.99", "999.998", "0", "1799.998"},
      {"5000.00", "1000.00", "0", "1800.00"},    // both shares take their percentage branch
      {"5000.01", "1000.00", "0.0015", "1800.0015"},
      {"8000.00", "1000.00", "450.00", "2250.00"},
      {"20000.00", "1000.00", "2250.00", "4050.00"},
      {"1000000.00", "1000.00", "149250.00", "151050.00"},  // no cap
  };
  for (const auto& c : cases) {
    const Money d = M(c.damages);
    EXPECT_EQ(DamagesUpTo5000Share(d), M(c.upTo5000)) << c.damages;
    EXPECT_EQ(DamagesOver5000Share(d), M(c.over5000)) << c.damages;
    EXPECT_EQ(TotalFixedRecoverableCosts(d), M(c.total)) << c.damages;
  }
}

}  // namespace
}  // namespace qv
