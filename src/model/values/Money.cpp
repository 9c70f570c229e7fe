/*
 * Does fixed-point money arithmetic in ten-thousandths of a pound. Sums and products are widened
 * to 128 bits and narrowed through Checked, which throws MoneyOverflow when the result does not
 * fit 64 bits. DivideRounded does the rounding for conversions, parsing and display alike. Parse
 * answers bad text with nothing, whereas FromLeadingNumber cuts out the leading number, hands it
 * to Parse and throws if that number is out of range. The text forms build on one another, from
 * ToText through ToGrouped to ToCurrency.
 */
#include "model/values/Money.h"

#include <limits>

namespace qv {
namespace {

// Indexed by the exponent, 0 to 18; 10^18 is the largest power of ten a signed 64-bit number
// holds.
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                   100000000, 1000000000, 10000000000LL, 100000000000LL,
                                   1000000000000LL, 10000000000000LL, 100000000000000LL,
                                   1000000000000000LL, 10000000000000000LL,
                                   100000000000000000LL, 1000000000000000000LL};

std::int64_t Checked(__int128 v) {
  if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
    throw MoneyOverflow();
  return static_cast<std::int64_t>(v);
}

std::string Group(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in "1234567", before
    // the 2 and the 5.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::int64_t DivideRounded(__int128 num, __int128 den, Rounding mode) {
  // MulDiv may pass a negative divisor; moving its sign to num lets the tie test below assume den
  // > 0. Zero must be kept out by the caller.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 q = num / den;
  const __int128 r = num % den;
  if (r != 0) {
    // Division truncates toward zero, so r carries the sign of num. Comparing twice |r| with den
    // finds a tie without halving den: 25 / 10 leaves 5, a tie, giving 2 for HalfEven and 3 for
    // HalfAwayFromZero.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    bool away = false;
    if (twice > den) away = true;
    else if (twice == den) away = mode == Rounding::HalfAwayFromZero || (q % 2 != 0);
    // The direction comes from num because q may be 0 and so have no sign, as for -7 / 10.
    if (away) q += num < 0 ? -1 : 1;
  }
  return Checked(q);
}

Money Money::FromPounds(std::int64_t pounds) { return Money(Checked(static_cast<__int128>(pounds) * kScale)); }

Money Money::FromDecimal(std::int64_t mantissa, int scale, Rounding mode) {
  // Keeps both table lookups below within kPow10.
  if (scale < 0 || scale > 18) throw MoneyOverflow();
  if (scale <= 4) return Money(Checked(static_cast<__int128>(mantissa) * kPow10[4 - scale]));
  return Money(DivideRounded(mantissa, kPow10[scale - 4], mode));
}

std::optional<Money> Money::Parse(std::string_view text) {
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip();
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
    skip();
  }
  if (text.substr(i, 2) == "\xC2\xA3") {  // "£"
    i += 2;
    skip();
  }
  // A minus after the pound sign counts only if none stood before it; "-£-5" is refused because no
  // digit follows.
  if (!negative && i < text.size() && text[i] == '-') {  // "£-5"
    negative = true;
    ++i;
  }
  __int128 whole = 0;
  int digits = 0;
  bool lastComma = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      // Commas need not mark thousands, so "1,2,3" reads as 123, but a leading, doubled or final
      // one is refused.
      if (digits == 0 || lastComma) return std::nullopt;
      lastComma = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    lastComma = false;
    whole = whole * 10 + (c - '0');
    // Tested at each digit, so a long run of digits cannot overflow the 128-bit value either.
    if (whole > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    ++digits;
  }
  if (lastComma) return std::nullopt;
  __int128 frac = 0;
  int scale = 0;
  bool roundUpOnly = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      ++digits;
      if (scale < 18) {
        frac = frac * 10 + (text[i] - '0');
        ++scale;
      } else if (text[i] != '0') {
        roundUpOnly = true;  // beyond 18 places only matters as a tie-breaker
      }
    }
  }
  skip();
  if (i != text.size() || digits == 0) return std::nullopt;
  try {
    __int128 units = whole * kScale;
    if (scale <= 4) {
      units += frac * kPow10[4 - scale];
    } else {
      // Doubling both sides leaves room for a 1 that lifts an apparent tie just over the half.
      // "0.00005" gives 10 / 20, a tie that goes to 0; a non-zero digit past the 18th place would
      // make it round up.
      __int128 num = frac * 2 + (roundUpOnly ? 1 : 0);
      units += DivideRounded(num, static_cast<__int128>(kPow10[scale - 4]) * 2, Rounding::HalfEven);
    }
    // Negated before the range check, because the lowest 64-bit value has a magnitude that would
    // not fit as a positive number.
    if (negative) units = -units;
    return Money(Checked(units));
  } catch (const MoneyOverflow&) {
    return std::nullopt;
  }
}

Money Money::FromLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  // The scan above takes neither commas nor a pound sign, so "1,234" reads as 1 and "£5" as 0.
  auto parsed = Parse(text.substr(start, i - start));
  if (!parsed) {
    // No number at all reads as 0; a number out of range is an error.
    bool anyDigit = false;
    for (std::size_t k = start; k < i; ++k) anyDigit |= text[k] >= '0' && text[k] <= '9';
    if (anyDigit) throw MoneyOverflow();
    return Money();
  }
  return *parsed;
}

Money Money::operator+(Money o) const { return Money(Checked(static_cast<__int128>(units_) + o.units_)); }
Money Money::operator-(Money o) const { return Money(Checked(static_cast<__int128>(units_) - o.units_)); }
Money Money::operator-() const { return Money(Checked(-static_cast<__int128>(units_))); }
Money Money::operator*(std::int64_t n) const { return Money(Checked(static_cast<__int128>(units_) * n)); }

Money Money::MulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode) const {
  if (denominator == 0) throw MoneyOverflow();
  // Multiplying first in 128 bits means a single rounding: £10 times 1 / 3 is 100000 / 3, or 33333
  // units.
  return Money(DivideRounded(static_cast<__int128>(units_) * numerator, denominator, mode));
}

Money Money::Round(int places, Rounding mode) const {
  if (places >= 4) return *this;
  if (places < 0) places = 0;
  const std::int64_t step = kPow10[4 - places];
  // Rounds to whole steps and scales back: 12.345 to two places is 123450 / 100, a tie, giving
  // 12.35 away from zero or 12.34 half-even. Near the limit the rounded value may no longer fit,
  // hence Checked.
  return Money(Checked(static_cast<__int128>(DivideRounded(units_, step, mode)) * step));
}

std::string Money::ToText(int places) const {
  if (places < 0) places = 0;
  if (places > 4) places = 4;
  const std::int64_t v = DivideRounded(units_, kPow10[4 - places], Rounding::HalfAwayFromZero);
  // The sign is taken after rounding, so -0.001 at two places reads "0.00".
  const bool neg = v < 0;
  // Negating as unsigned gives the right magnitude even for the lowest 64-bit value.
  const unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string digits = std::to_string(mag / static_cast<unsigned long long>(kPow10[places]));
  if (places > 0) {
    std::string frac = std::to_string(mag % static_cast<unsigned long long>(kPow10[places]));
    // Restores leading zeros, without which 1.05 would read "1.5".
    frac.insert(0, static_cast<std::size_t>(places) - frac.size(), '0');
    digits += '.' + frac;
  }
  return neg ? "-" + digits : digits;
}

std::string Money::ToGrouped(int places) const {
  std::string t = ToText(places);
  const bool neg = !t.empty() && t[0] == '-';
  if (neg) t.erase(0, 1);
  const auto dot = t.find('.');
  std::string whole = dot == std::string::npos ? t : t.substr(0, dot);
  std::string rest = dot == std::string::npos ? "" : t.substr(dot);
  return (neg ? "-" : "") + Group(whole) + rest;
}

std::string Money::ToCurrency(int places) const {
  std::string g = ToGrouped(places);
  if (!g.empty() && g[0] == '-') return "-\xC2\xA3" + g.substr(1);
  return "\xC2\xA3" + g;
}

}  // namespace qv
