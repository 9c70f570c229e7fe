#include "generate/mdTimeToMoney.h"

#include <cstdint>

#include "model/values/mdTimeFormatting.h"

namespace qv {

Money TimeToMoney(std::string_view time, Money hourlyRate) { return TimeToMoney(TimeToMinutes(time), hourlyRate); }

Money TimeToMoney(std::int32_t time, Money hourlyRate) {
  const __int128 minutes = time;
  // Units of a ten-thousandth of a pound: rate x minutes / 60 gives units;
  // dividing by 100 more gives pence, rounded once, exactly.
  const __int128 pence =
      DivideRounded(static_cast<__int128>(hourlyRate.Raw()) * minutes, 60 * 100, Rounding::HalfAwayFromZero);
  const __int128 units = pence * 100;
  if (units > INT64_MAX || units < INT64_MIN) throw MoneyOverflow();
  return Money::FromRaw(static_cast<std::int64_t>(units));
}

}  // namespace qv
