/*
 * Reads dates written day/month/year, compares dates and words them in long English form.
 * ParseDate lets through only days that exist, which allows LongDateWithOrdinal to index its month
 * names without a check of its own.
 */
#include "services/mdDateFunctions.h"

#include "services/mdDateTime.h"

namespace qv {
namespace {

// Leaves pos at the first character not taken and fails when there was no digit; the digit limit
// also keeps the value from overflowing.
bool ReadNumber(const std::string& text, std::size_t& pos, int maxDigits, int& value) {
  const std::size_t start = pos;
  value = 0;
  while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' &&
         text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  return pos > start;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By this rule 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int CompareDates(const LocalDateTime& a, const LocalDateTime& b) {
  const long long da = DaysFromCivil(a.year, a.month, a.day);
  const long long db = DaysFromCivil(b.year, b.month, b.day);
  // Gives 0 when a is earlier, 1 for the same day and 2 when a is later; the time of day plays no
  // part.
  return da < db ? 0 : da == db ? 1 : 2;
}

std::optional<LocalDateTime> ParseDate(const std::string& date) {
  std::size_t pos = date.find_first_not_of(' ');
  if (pos == std::string::npos) return std::nullopt;
  LocalDateTime t;
  if (!ReadNumber(date, pos, 2, t.day) || pos >= date.size() || date[pos++] != '/') return std::nullopt;
  if (!ReadNumber(date, pos, 2, t.month) || pos >= date.size() || date[pos++] != '/') return std::nullopt;
  const std::size_t yearStart = pos;
  // The year needs four digits, so "1/2/08" is refused while "1/2/2008" passes.
  if (!ReadNumber(date, pos, 4, t.year) || pos - yearStart != 4) return std::nullopt;
  // Text after a space is ignored, so "01/02/2008 10:30" passes with its time left at 0, but
  // "01/02/20081" fails.
  if (pos < date.size() && date[pos] != ' ') return std::nullopt;
  // The month is checked first because DaysInMonth uses it as an index.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
  return t;
}

std::string OrdinalSuffix(long day) {
  switch (day) {
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    // The numbers 11, 12 and 13 end up here too, as in "11th".
    default: return "th";
  }
}

std::string LongDateWithOrdinal(const std::string& date) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  const auto t = ParseDate(date);
  if (!t) return {};
  return std::to_string(t->day) + OrdinalSuffix(t->day) + " " + kMonths[t->month - 1] + " " + std::to_string(t->year);
}

}  // namespace qv
