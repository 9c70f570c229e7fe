/*
 * Turns the text typed into a box into the form kept for amounts, whole numbers, times and dates,
 * and answers text it refuses with an empty optional. ReadNumber is the common gate for the
 * numeric boxes; it keeps the number as decimal digits, so RoundedUnits and TimesSixty work on
 * exactly what was typed, with no binary fraction to disturb a half. Dates take their own path,
 * through Split, DigitsValue and MonthFromText, and are checked against the calendar at the end.
 */
#include "model/values/mdInputNormalise.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// An exact number read from text: digits × 10^-scale.
struct ExactNumber {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  // Negative when the exponent outweighs the decimals: "12e3" has digits "12" and scale -3.
  long scale = 0;
};

// Exponents beyond this make no sense for what is typed into a box.
constexpr long kExponentLimit = 100;

std::optional<ExactNumber> ReadNumber(std::string_view text) {
  text = Trim(text);
  std::size_t i = 0;
  ExactNumber n;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  std::string whole, fraction;
  bool anyDigit = false;
  // Commas are dropped wherever they stand after the first digit of the whole part, so "1,2,3"
  // reads as 123.
  while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && anyDigit))) {
    if (text[i] != ',') {
      whole += text[i];
      anyDigit = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      fraction += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
    while (i < text.size() && IsDigit(text[i])) {
      // The value stops growing at six digits, so a long exponent cannot overflow; one that large
      // is refused just below.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponent > kExponentLimit) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  // The whole text must have been used up, so "12abc" is no number.
  if (i != text.size()) return std::nullopt;
  n.digits = whole + fraction;
  // For "1.25e1" the digits are "125" and the scale is 2 - 1 = 1, which is 12.5.
  n.scale = static_cast<long>(fraction.size()) - exponent;
  const auto first = n.digits.find_first_not_of('0');
  n.digits = first == std::string::npos ? std::string() : n.digits.substr(first);
  // "-0" carries no sign, so callers never see a negative zero from here.
  if (n.digits.empty()) n.negative = false;
  return n;
}

// The digits of |n| rounded to `places` decimals, half away from zero, as a
// whole number of 10^-places units (no leading zeros, "0" for zero).
std::string RoundedUnits(const ExactNumber& n, long places) {
  std::string digits = n.digits;
  if (digits.empty()) return "0";
  // The count of digits to cut from the right; zero or less means the number is already fine
  // enough and is padded with zeros, as 12 at two places becomes "1200".
  const long drop = n.scale - places;
  if (drop <= 0) {
    digits.append(static_cast<std::size_t>(-drop), '0');
    return digits;
  }
  // With more places to drop than digits, the value is under a tenth of a unit and cannot round
  // up.
  if (static_cast<std::size_t>(drop) > digits.size()) return "0";
  // The first dropped digit alone decides, since 5 or more there means at least a half: 0.125 at
  // two places drops the 5 and turns "12" into "13".
  const bool up = digits[digits.size() - static_cast<std::size_t>(drop)] >= '5';
  digits.resize(digits.size() - static_cast<std::size_t>(drop));
  if (up) {
    int pos = static_cast<int>(digits.size()) - 1;
    while (pos >= 0 && digits[static_cast<std::size_t>(pos)] == '9') digits[static_cast<std::size_t>(pos--)] = '0';
    // The carry ran off the front, as when 9.996 turns "999" into "1000", or no digit was left, as
    // when 0.005 becomes "1".
    if (pos < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[static_cast<std::size_t>(pos)];
  }
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The number rounded to a whole number; nothing when it does not fit.
std::optional<std::int64_t> RoundedWhole(const ExactNumber& n) {
  const std::string units = RoundedUnits(n, 0);
  // Fifteen digits keep std::stoll within range and leave room for NormaliseTimeText to multiply
  // the hours by 60.
  if (units.size() > 15) return std::nullopt;
  std::int64_t value = std::stoll(units);
  return n.negative ? -value : value;
}

// Amounts, rates and percentages typed into a box have at most nine digits
// before the point (less than a thousand million). Money holds about 9.2e14
// pounds; every amount and rate under 1e9 then leaves room for what the bill
// does with them: VAT, uplifts and a success fee of up to 100 % on each,
// and a bill of 100,000 such entries (larger than the largest bill we
// measure) still sums within range.
constexpr std::size_t kMaxWholeDigits = 9;

std::string RemoveChars(std::string_view text, std::string_view unwanted) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "£" may come as Latin-1 or UTF-8 text.
    if (unwanted.find(text[i]) != std::string_view::npos) continue;
    // The caller names the pound sign by its single byte 0xA3; in UTF-8 text the 0xC2 before it
    // must go too, or it would stay behind as a stray byte.
    if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) == 0xA3 && unwanted.find('\xA3') != std::string_view::npos) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Empty pieces are kept, so ":30" gives "" and "30", and a doubled separator shows up as an extra,
// empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Multiplies the digits by 6 from the right with a carry and takes the factor of 10 from the
// scale: 0.25 becomes "150" at scale 1, which is 15 minutes.
ExactNumber TimesSixty(ExactNumber n) {
  std::string product;
  int carry = 0;
  for (auto it = n.digits.rbegin(); it != n.digits.rend(); ++it) {
    const int d = (*it - '0') * 6 + carry;
    product.insert(product.begin(), static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  if (carry) product.insert(product.begin(), static_cast<char>('0' + carry));
  n.digits = product;
  n.scale -= 1;  // × 6 × 10
  return n;
}

std::string TwoDigits(long value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

bool IsNumberText(std::string_view text) { return ReadNumber(text).has_value(); }

std::optional<std::string> NormaliseDecimalText(std::string_view text) {
  std::string cleaned = RemoveChars(text, "%\xA3");
  // An empty box, or one that held only the removed signs, counts as zero.
  if (cleaned.empty()) cleaned = "0";
  const auto number = ReadNumber(cleaned);
  if (!number) return std::nullopt;
  std::string units = RoundedUnits(*number, 2);
  // The units include two decimals. Testing after rounding also refuses 999999999.995, which has
  // become 1000000000.00.
  if (units.size() > kMaxWholeDigits + 2) return std::nullopt;
  // Ensures a digit before the point: "5" becomes "005" and then "0.05".
  if (units.size() < 3) units.insert(0, 3 - units.size(), '0');
  // An amount that rounds to zero loses its sign, so "-0.004" gives "0.00".
  const bool negative = number->negative && units.find_first_not_of('0') != std::string::npos;
  return (negative ? "-" : "") + units.substr(0, units.size() - 2) + "." + units.substr(units.size() - 2);
}

std::optional<std::string> NormaliseIntegerText(std::string_view text) {
  // Spaces go from inside the text as well, so "1 000" becomes "1000".
  std::string cleaned = RemoveChars(text, " ");
  if (cleaned.empty()) cleaned = "0";
  if (!ReadNumber(cleaned)) return std::nullopt;
  return cleaned;
}

std::optional<std::string> NormaliseTimeText(std::string_view text) {
  std::string dotted(text);
  // The dotted copy serves only to check the text as a whole, which refuses "1:30:00" for its
  // second point; the hours and minutes are split from the text as typed.
  std::replace(dotted.begin(), dotted.end(), ':', '.');
  const auto number = ReadNumber(dotted);
  if (!number) return std::nullopt;
  // A time of work is never negative.
  if (Trim(dotted).substr(0, 1) == "-") return std::nullopt;

  auto wholePart = [](std::string_view part) -> std::optional<std::int64_t> {
    // A missing side of the separator is zero: ":30" is half an hour and "2:" two hours.
    if (Trim(part).empty()) return 0;
    const auto n = ReadNumber(part);
    if (!n) return std::nullopt;
    return RoundedWhole(*n);
  };

  std::optional<std::int64_t> hours = 0, minutes;
  if (text.find(':') != std::string_view::npos) {
    const auto parts = Split(text, ':');
    if (parts.size() != 2) return std::nullopt;
    hours = wholePart(parts[0]);
    minutes = wholePart(parts[1]);
  } else if (text.find('.') != std::string_view::npos) {
    const auto parts = Split(text, '.');
    if (parts.size() != 2) return std::nullopt;
    hours = wholePart(parts[0]);
    // The figures after the point are a fraction of an hour.
    auto fraction = ReadNumber("0." + std::string(Trim(parts[1])));
    if (!fraction) return std::nullopt;
    // Rounded to the nearest minute, which may reach 60: "1.999" gives 59.94, so 60 minutes, and
    // the total below makes it "02:00".
    minutes = RoundedWhole(TimesSixty(*fraction));
  } else {
    // A number without a separator is minutes, so "90" gives "01:30".
    minutes = wholePart(text);
  }
  if (!hours || !minutes || *hours < 0 || *minutes < 0) return std::nullopt;
  // Summing in minutes carries any excess into the hours: "1:75" is 135 minutes, or "02:15".
  const std::int64_t total = *hours * 60 + *minutes;
  if (total > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return TwoDigits(total / 60) + ":" + TwoDigits(total % 60);
}

namespace {

int MonthFromText(std::string_view part) {
  static constexpr std::array<const char*, 12> kMonths{"january", "february", "march",     "april",
                                                       "may",     "june",     "july",      "august",
                                                       "september", "october", "november", "december"};
  std::string lower;
  for (char c : part) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    const std::string_view name = kMonths[m];
    // Three letters already tell the months apart, so a longer beginning such as "sept" matches
    // too; shorter ones give 0, no month.
    if (lower == name || (lower.size() >= 3 && name.substr(0, lower.size()) == lower)) return static_cast<int>(m) + 1;
  }
  return 0;
}

// The length limit keeps the value small enough for an int; signs and blanks are refused because
// each character must be a digit.
std::optional<int> DigitsValue(std::string_view part, std::size_t maxDigits) {
  if (part.empty() || part.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : part) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::optional<NormalisedDate> NormaliseDateText(std::string_view text, int yearIfMissing) {
  std::string slashed(Trim(text));
  for (char& c : slashed)
    if (c == '.' || c == ' ' || c == '-') c = '/';
  // Dots, blanks and hyphens have become slashes by now, so "5 mar 2015" splits like "5/3/2015".
  const auto parts = Split(slashed, '/');
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;

  std::optional<int> day, month, year;
  // Four characters in the first of three parts mark the year; otherwise the day comes first.
  if (parts.size() == 3 && parts[0].size() == 4) {
    // Year first, as in 2015-03-05.
    year = DigitsValue(parts[0], 4);
    month = DigitsValue(parts[1], 2);
    day = DigitsValue(parts[2], 2);
  } else {
    day = DigitsValue(parts[0], 2);
    month = DigitsValue(parts[1], 2);
    // A name is tried only where the part is not a number of one or two digits.
    if (!month) {
      const int named = MonthFromText(parts[1]);
      if (named) month = named;
    }
    if (parts.size() == 2) {
      year = yearIfMissing;
    } else {
      year = DigitsValue(parts[2], 4);
      // Only one or two digits get a century: 29 is 2029 and 30 is 1930.
      if (year && parts[2].size() <= 2) *year += *year < 30 ? 2000 : 1900;
    }
  }
  if (!day || !month || !year) return std::nullopt;
  // The month is tested before DaysInMonth is called, and yearIfMissing passes the same year
  // limits as a typed year.
  if (*year < 100 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
    return std::nullopt;
  std::string y = std::to_string(*year);
  // Pads a three-digit year to four figures; the limits above keep the length from exceeding four.
  y.insert(0, 4 - y.size(), '0');
  return NormalisedDate{TwoDigits(*day) + "/" + TwoDigits(*month) + "/" + y, *year};
}

}  // namespace qv
