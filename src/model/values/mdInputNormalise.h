#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/values/Money.h"

namespace qv {

/// The number test of the input boxes, en-GB whatever the machine's locale:
/// blanks around, an optional sign, digits with "," grouping, at most one
/// "." and an optional exponent ("1,234.5", "-5", ".5", "1e3").
bool IsNumberText(std::string_view text);

/// The largest amount, rate or percentage a decimal box takes
/// (999,999,999.99), and the smallest is its negative.
inline constexpr Money kLargestTypedAmount = Money::FromRaw(9'999'999'999'900);

/// The decimal box's check: "%" and "£" removed, empty is 0, a number shown
/// with two decimals rounded half away from zero and no grouping
/// ("1,234.5" is "1234.50"). Nothing when the text is refused, also when the
/// amount has more than nine digits before the point (kLargestTypedAmount).
std::optional<std::string> NormaliseDecimalText(std::string_view text);

/// The integer box's check: blanks removed, empty is "0", a number kept as
/// typed ("1 000" is "1000", "2.5" stays). Nothing when refused.
std::optional<std::string> NormaliseIntegerText(std::string_view text);

/// The time box's check: "h:mm", "h.fraction of an hour" or whole minutes to
/// "hh:mm" with minutes over 59 carried ("1.30" is "01:18", "1:75" is
/// "02:15", "90" is "01:30"). Nothing when refused; a negative time is
/// refused.
std::optional<std::string> NormaliseTimeText(std::string_view text);

/// What the time box takes, in words.
inline constexpr std::string_view kTimeBoxTakes = "a time in hours and minutes, such as 1:30";

/// A date read by the date box.
struct NormalisedDate {
  std::string text;  ///< dd/mm/yyyy
  int year = 0;
};

/// The date box's check: ".", " " and "-" count as "/", day before month,
/// a day and month alone take `yearIfMissing`, a two-digit year is
/// 1930-2029; month names are understood ("5 mar"). Nothing when the text
/// is not a date of the calendar.
std::optional<NormalisedDate> NormaliseDateText(std::string_view text, int yearIfMissing);

}  // namespace qv
