#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

/// How a value is rounded where it is stored or shown.
enum class Rounding {
  HalfEven,          ///< a half goes to the even neighbour (the currency type's own)
  HalfAwayFromZero,  ///< a half goes away from zero (amounts shown, pence of a time)
};

/// An amount that does not fit the money type.
class MoneyOverflow : public std::overflow_error {
 public:
  MoneyOverflow() : std::overflow_error("amount out of range") {}
};

/// A fixed-point amount of money: a 64-bit count of ten-thousandths of a
/// pound (four decimal places, the range of the platform's currency type).
/// Arithmetic is exact; every rounding names its mode; a result out of range
/// throws MoneyOverflow. Text is en-GB whatever the machine's locale.
class Money {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money FromRaw(std::int64_t units) { return Money(units); }
  static Money FromPounds(std::int64_t pounds);
  /// mantissa / 10^scale, rounded to four places with the mode given.
  static Money FromDecimal(std::int64_t mantissa, int scale, Rounding mode = Rounding::HalfEven);

  /// Reads an amount typed or stored as text: blanks, an optional sign, an
  /// optional "£", digits with optional "," separators, "." and decimals
  /// (rounded half to even to four places). Nothing when the text is not a
  /// number or is out of range.
  static std::optional<Money> Parse(std::string_view text);
  /// The number with which the text begins ("12abc" is 12, none is 0), as a
  /// stored amount is read; saturates nothing: out of range throws.
  static Money FromLeadingNumber(std::string_view text);

  constexpr std::int64_t Raw() const { return units_; }
  constexpr bool IsZero() const { return units_ == 0; }
  constexpr bool IsNegative() const { return units_ < 0; }

  Money operator+(Money o) const;
  Money operator-(Money o) const;
  Money operator-() const;
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  Money operator*(std::int64_t n) const;
  constexpr auto operator<=>(const Money&) const = default;

  /// this * numerator / denominator, exact, rounded to four places.
  Money MulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode) const;
  /// Rounded to a number of decimal places (0 to 4).
  Money Round(int places, Rounding mode) const;
  /// Rounded to pence.
  Money RoundToPence(Rounding mode = Rounding::HalfAwayFromZero) const { return Round(2, mode); }

  /// "1234.50": the amount with a number of decimals, no grouping, no sign
  /// for zero; rounded half away from zero where places < 4.
  std::string ToText(int places = 2) const;
  /// "1,234.50", grouped in thousands.
  std::string ToGrouped(int places = 2) const;
  /// "£1,234.50"; a negative amount reads "-£1,234.50".
  std::string ToCurrency(int places = 2) const;

 private:
  constexpr explicit Money(std::int64_t units) : units_(units) {}
  std::int64_t units_ = 0;
};

/// Divides exactly with the rounding given (den > 0).
std::int64_t DivideRounded(__int128 num, __int128 den, Rounding mode);

}  // namespace qv
