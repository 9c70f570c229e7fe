#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// A whole number typed into a box: the text is a number (blanks around,
/// "," grouping, a point and an exponent allowed, en-GB whatever the
/// locale), rounded to the nearest whole number with halves to the even
/// one ("12.5" is 12, "13.5" is 14). Nothing when the text is not a number
/// or the result is beyond the range of a 32-bit whole number ("1e12").
std::optional<std::int32_t> WholeNumberFromText(std::string_view text);

/// A count typed into a box: a whole number from 0 to 2,147,483,647,
/// written as one (blanks and "," grouping allowed; "12.0" and "1e3" are
/// whole). The empty text is 0, as an integer box reads it. Nothing for a
/// negative number, a fraction ("2.5" is never rounded), a number beyond
/// the range ("1e12") or a text that is no number.
std::optional<std::int32_t> CountFromText(std::string_view text);

/// The number with which a text begins ("12abc" is 12, "1e3x" is 1000,
/// the empty text and "abc" are 0), as a double.
double LeadingNumberOf(std::string_view text);

}  // namespace qv
