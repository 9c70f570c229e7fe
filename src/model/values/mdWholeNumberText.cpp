/*
 * Turns typed text into 32-bit whole numbers, or into a double taken from the start of a text. The
 * two strict readers share one path: blanks and commas are dropped, ReadNumber parses with a "."
 * point under any locale, and the result is rounded and checked for range. The lenient reader
 * skips that path and accepts whatever follows the number.
 */
#include "model/values/mdWholeNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/values/mdInputNormalise.h"

namespace qv {

namespace {

constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
// A double holds every 32-bit whole number exactly, so comparing against these limits loses
// nothing.
constexpr double kSmallest = std::numeric_limits<std::int32_t>::min();

/// Reads a plain number (sign, digits, point, exponent) from the start of
/// the text; "inf" and "nan" are not numbers here.
std::optional<double> ReadNumber(std::string_view text, std::size_t* used = nullptr) {
  std::size_t at = 0;
  bool negative = false;
  // The sign is taken by hand because std::from_chars accepts no leading "+".
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at >= text.size()) return std::nullopt;
  const char first = text[at];
  if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (ec == std::errc::invalid_argument) return std::nullopt;
  // Too large for a double: as good as infinite for a whole number.
  if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  // Counted from the start of the text, sign included: "-12x" gives 3.
  if (used) *used = static_cast<std::size_t>(end - text.data());
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  // Both neighbours are equally near, so the even one wins: -2.5 has down -3, which is odd, and
  // gives -2.
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace

std::optional<std::int32_t> WholeNumberFromText(std::string_view text) {
  if (!IsNumberText(text)) return std::nullopt;
  std::string plain;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != ',') plain += c;
  std::size_t used = 0;
  const std::optional<double> value = ReadNumber(plain, &used);
  if (!value || used != plain.size() || !std::isfinite(*value)) return std::nullopt;
  const double whole = RoundHalfEven(*value);
  // Tested after rounding and before the cast, which is undefined out of range: 2147483647.5
  // rounds up to 2147483648 and is refused.
  if (whole > kLargest || whole < kSmallest) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

std::optional<std::int32_t> CountFromText(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != ',') plain += c;
  if (plain.empty()) return 0;
  const std::optional<std::int32_t> whole = WholeNumberFromText(plain);
  if (!whole || *whole < 0) return std::nullopt;
  // WholeNumberFromText rounds; a count must have been typed whole.
  const std::optional<double> exact = ReadNumber(plain);
  // "-0.4" rounds to 0 and passes the sign test above, but is refused here.
  if (!exact || *exact != static_cast<double>(*whole)) return std::nullopt;
  return whole;
}

// Grouping is not understood here: "1,234" gives 1.
double LeadingNumberOf(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return ReadNumber(text.substr(at)).value_or(0.0);
}

}  // namespace qv
