/*
 * Works out fixed recoverable costs by adding a base sum and two shares banded by the damages.
 */
#include "model/billtools/mdFixedRecoverableCostsCalculations.h"

#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

const Money kThreshold = Money::FromPounds(5000);

}  // namespace

Money FixedBaseCosts() { return Money::FromPounds(800); }

Money DamagesUpTo5000Share(Money damages) {
  if (damages > kThreshold) return Money::FromPounds(1000);
  return CalculatePercentage(damages, "20");
}

// At exactly 5,000.00 this share is 0 and the lower one 1,000.00, so the bands meet without a
// jump.
Money DamagesOver5000Share(Money damages) {
  if (damages < kThreshold) return Money();
  return CalculatePercentage(damages - kThreshold, "15");
}

// Damages of 8,000.00 give 800 + 1,000 + 450 = 2,250.00.
Money TotalFixedRecoverableCosts(Money damages) {
  return FixedBaseCosts() + DamagesUpTo5000Share(damages) + DamagesOver5000Share(damages);
}

}  // namespace qv
