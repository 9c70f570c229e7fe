#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// An exact decimal read from text: mantissa / 10^scale.
///
/// Numbers stored in a bill are read with "." as the decimal point whatever
/// the machine's locale.
struct DecimalNumber {
  std::int64_t mantissa = 0;
  int scale = 0;           ///< digits after the point, 0 to 18
  bool found = false;      ///< the text began with a number
  bool overflow = false;   ///< the whole part had more digits than fit

  /// The longest leading piece of text that reads as a decimal number:
  /// blanks skipped, an optional sign, digits, a point and digits. A text
  /// with no such piece reads as 0 (found false). "12abc" reads as 12.
  static DecimalNumber ParseLeading(std::string_view text);
  /// The number the whole text reads as, blanks around it aside ("12.50",
  /// " -3 "); nothing when anything else stands in it ("12abc", "1,234",
  /// "£5"), when it holds no digit, or when its whole part does not fit.
  static std::optional<DecimalNumber> ParseWhole(std::string_view text);

  /// Rounded to a whole number, halves to the even neighbour, saturated to
  /// the range of a 32-bit signed number.
  std::int32_t RoundToInt32() const;
  /// Rounded the same way; nothing when the result is beyond the range of a
  /// 32-bit signed number.
  std::optional<std::int32_t> RoundToInt32InRange() const;

  /// The number as text without trailing zeros ("1.5", "12", "-0.25").
  std::string ToText() const;
  /// The number with two decimals, halves away from zero, as the decimal
  /// box writes a number ("17.50", "-0.13" for -0.125).
  std::string ToTwoDecimals() const;

  bool IsZero() const { return mantissa == 0; }
  bool IsNegative() const { return mantissa < 0; }
};

}  // namespace qv
