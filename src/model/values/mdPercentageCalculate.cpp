#include "model/values/mdPercentageCalculate.h"

#include "model/values/DecimalNumber.h"

namespace qv {

Money CalculatePercentage(Money amount, std::string_view percent) {
  return CalculatePercentage(amount, DecimalNumber::ParseLeading(percent));
}

Money CalculatePercentage(Money amount, const DecimalNumber& p) {
  if (!p.found || p.mantissa == 0 || amount.IsZero()) return Money();
  // A whole part too long to hold cannot give an amount in range.
  if (p.overflow) throw MoneyOverflow();
  // amount * (mantissa / 10^scale) / 100, one exact division at the end.
  __int128 denominator = 100;
  for (int k = 0; k < p.scale; ++k) denominator *= 10;
  const __int128 numerator = static_cast<__int128>(amount.Raw()) * p.mantissa;
  return Money::FromRaw(DivideRounded(numerator, denominator, Rounding::HalfEven));
}

}  // namespace qv
