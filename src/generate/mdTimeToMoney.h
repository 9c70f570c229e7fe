#pragma once

#include <cstdint>
#include <string_view>

#include "model/values/Money.h"

namespace qv {

/// The value of a time ("01:30") at an hourly rate: rate x minutes / 60,
/// worked exactly and rounded to pence with halves away from zero (00:06 at
/// 175.25 is 17.53). A result out of the range of Money throws MoneyOverflow.
Money TimeToMoney(std::string_view time, Money hourlyRate);
/// The same for a time already read as minutes.
Money TimeToMoney(std::int32_t minutes, Money hourlyRate);

}  // namespace qv
