#pragma once

#include <string_view>

#include "model/values/DecimalNumber.h"
#include "model/values/Money.h"

namespace qv {

/// An amount taken at a percentage stored as text: amount / 100 * percent,
/// worked exactly and held to four decimal places, a half going to the even
/// neighbour. Nothing is rounded to pence here; the caller decides that.
///
/// The percentage is the number with which the text begins ("17.5",
/// "12.5%", " 20"), read with "." as the decimal point whatever the locale;
/// a text that begins with no number counts as 0. A result beyond the range
/// of Money throws MoneyOverflow.
Money CalculatePercentage(Money amount, std::string_view percent);
/// The same for a percentage already read.
Money CalculatePercentage(Money amount, const DecimalNumber& percent);

}  // namespace qv
