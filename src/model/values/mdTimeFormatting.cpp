#include "model/values/mdTimeFormatting.h"

#include <limits>

#include "model/values/DecimalNumber.h"

namespace qv {
namespace {

struct Pieces {
  DecimalNumber hours;
  DecimalNumber minutes;
};

Pieces Split(std::string_view text) {
  Pieces p;
  const auto colon = text.find(':');
  p.hours = DecimalNumber::ParseLeading(text.substr(0, colon));
  if (colon != std::string_view::npos) {
    std::string_view rest = text.substr(colon + 1);
    p.minutes = DecimalNumber::ParseLeading(rest.substr(0, rest.find(':')));
  }
  return p;
}

__int128 Pow10(int n) {
  __int128 v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// num / den rounded half to even, kept wide: a time of very many hours
// must saturate, not overflow.
__int128 DivideHalfEven(__int128 num, __int128 den) {
  __int128 q = num / den;
  const __int128 r = num % den;
  if (r != 0) {
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > den || (twice == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  }
  return q;
}

bool IsOne(const DecimalNumber& d) { return !d.overflow && d.mantissa == Pow10(d.scale); }
bool AboveOne(const DecimalNumber& d) { return d.overflow ? d.mantissa > 0 : d.mantissa > Pow10(d.scale); }

constexpr __int128 kMaxMinutes = std::numeric_limits<std::int32_t>::max();
constexpr __int128 kMinMinutes = std::numeric_limits<std::int32_t>::min();

// The minutes of a time, kept wide; a piece too long to read gives a total
// just beyond the 32-bit range on the side of its sign.
__int128 WideMinutes(const Pieces& p) {
  if (p.hours.overflow) return p.hours.mantissa < 0 ? kMinMinutes - 1 : kMaxMinutes + 1;
  if (p.minutes.overflow) return p.minutes.mantissa < 0 ? kMinMinutes - 1 : kMaxMinutes + 1;
  const __int128 hourMinutes = DivideHalfEven(static_cast<__int128>(p.hours.mantissa) * 60, Pow10(p.hours.scale));
  // Minutes are rounded on their own and added: hours of up to 2^63 times
  // 60 and minutes' scale of up to 18 digits could not share a denominator.
  return hourMinutes + DivideHalfEven(p.minutes.mantissa, Pow10(p.minutes.scale));
}

}  // namespace

std::optional<std::int32_t> TimeToMinutesInRange(std::string_view text) {
  const __int128 total = WideMinutes(Split(text));
  if (total > kMaxMinutes || total < kMinMinutes) return std::nullopt;
  return static_cast<std::int32_t>(total);
}

std::int32_t TimeToMinutes(std::string_view text) {
  const __int128 total = WideMinutes(Split(text));
  if (total > kMaxMinutes) return static_cast<std::int32_t>(kMaxMinutes);
  if (total < kMinMinutes) return static_cast<std::int32_t>(kMinMinutes);
  return static_cast<std::int32_t>(total);
}

std::string MinutesToTime(std::int64_t minutes) {
  std::int64_t hours = minutes / 60;
  if (minutes % 60 != 0 && minutes < 0) --hours;  // round down for negatives too
  const std::int64_t rest = minutes - 60 * hours;
  std::string h = std::to_string(hours < 0 ? -hours : hours);
  if (h.size() < 2) h.insert(0, 1, '0');
  std::string m = std::to_string(rest);
  if (m.size() < 2) m.insert(0, 1, '0');
  return (hours < 0 ? "-" : "") + h + ":" + m;
}

std::string TimeToWords(std::string_view text) {
  const Pieces p = Split(text);
  std::string out;
  if (IsOne(p.hours)) out += p.hours.ToText() + " hr ";
  else if (AboveOne(p.hours)) out += p.hours.ToText() + " hrs ";
  if (IsOne(p.minutes)) out += p.minutes.ToText() + " min";
  else if (AboveOne(p.minutes)) out += p.minutes.ToText() + " mins";
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

}  // namespace qv
