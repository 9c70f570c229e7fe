/*
 * Reads decimal text into an integer mantissa and a scale, then rounds or prints that pair without
 * floating point. Both parsers run ReadLeading: ParseLeading keeps whatever was read, while
 * ParseWhole also uses the stop position to refuse trailing text. RoundToInt32 saturates what
 * RoundToInt32InRange refuses.
 */
#include "model/values/DecimalNumber.h"

#include <limits>

#include "model/values/Money.h"

namespace qv {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The leading number of the text and where reading it stopped.
DecimalNumber ReadLeading(std::string_view text, std::size_t& i) {
  DecimalNumber d;
  i = 0;
  while (i < text.size() && Blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Compared before a digit is appended, so mantissa * 10 + 9 stays below the 64-bit maximum and
  // the sign can be applied afterwards without overflow.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Spaces and tabs are passed over between digits too, so "1 234" reads as 1234; a line break
    // ends the number.
    if (c == ' ' || c == '\t') continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    d.found = true;
    if (point) {
      // Fractional digits beyond what the mantissa holds are dropped.
      if (d.scale < 18 && d.mantissa < kLimit) {
        d.mantissa = d.mantissa * 10 + (c - '0');
        ++d.scale;
      }
    } else if (d.mantissa >= kLimit) {
      // The mantissa stops growing but still gets its sign, by which RoundToInt32 picks the end of
      // the range.
      d.overflow = true;
    } else {
      d.mantissa = d.mantissa * 10 + (c - '0');
    }
  }
  if (negative) d.mantissa = -d.mantissa;
  return d;
}

}  // namespace

DecimalNumber DecimalNumber::ParseLeading(std::string_view text) {
  std::size_t end = 0;
  return ReadLeading(text, end);
}

std::optional<DecimalNumber> DecimalNumber::ParseWhole(std::string_view text) {
  std::size_t end = 0;
  const DecimalNumber d = ReadLeading(text, end);
  if (!d.found || d.overflow) return std::nullopt;
  while (end < text.size() && Blank(text[end])) ++end;
  if (end != text.size()) return std::nullopt;
  return d;
}

std::optional<std::int32_t> DecimalNumber::RoundToInt32InRange() const {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  if (overflow) return std::nullopt;
  std::int64_t div = 1;
  for (int k = 0; k < scale; ++k) div *= 10;
  std::int64_t q = mantissa / div;
  const std::int64_t r = mantissa % div;
  if (r != 0) {
    const std::int64_t twice = (r < 0 ? -r : r) * 2;
    // A tie looks at the truncated quotient: 2.5 has q = 2 and stays 2, 3.5 has q = 3 and becomes
    // 4.
    const bool up = twice > div || (twice == div && (q % 2 != 0));
    if (up) q += mantissa < 0 ? -1 : 1;
  }
  if (q > kMax || q < kMin) return std::nullopt;
  return static_cast<std::int32_t>(q);
}

std::int32_t DecimalNumber::RoundToInt32() const {
  if (const auto inRange = RoundToInt32InRange()) return *inRange;
  // Beyond the range either way: the nearer end.
  return mantissa < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

std::string DecimalNumber::ToText() const {
  std::int64_t m = mantissa;
  int s = scale;
  while (s > 0 && m % 10 == 0) {
    m /= 10;
    --s;
  }
  const bool neg = m < 0;
  std::string digits = std::to_string(neg ? -m : m);
  if (s > 0) {
    // Keeps a digit before the point: mantissa 25 at scale 2 is padded to "025" and becomes
    // "0.25".
    if (static_cast<int>(digits.size()) <= s) digits.insert(0, static_cast<std::size_t>(s) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<std::size_t>(s), ".");
  }
  return neg ? "-" + digits : digits;
}

std::string DecimalNumber::ToTwoDecimals() const {
  __int128 unit = 1;
  for (int k = 0; k < scale; ++k) unit *= 10;
  // Widened because mantissa * 100 may pass 64 bits; a quotient that still does not fit throws
  // MoneyOverflow. For -0.125 this divides -12500 by 1000 and rounds -12.5 to -13.
  const __int128 hundredths = DivideRounded(static_cast<__int128>(mantissa) * 100, unit, Rounding::HalfAwayFromZero);
  const bool negative = hundredths < 0;
  const auto magnitude = static_cast<unsigned long long>(negative ? -hundredths : hundredths);
  std::string cents = std::to_string(magnitude % 100);
  if (cents.size() < 2) cents.insert(0, 1, '0');
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

}  // namespace qv
