#include "model/values/mdDateSerial.h"

#include <array>
#include <cstdio>

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads one run of 1..maxDigits digits; its length goes to digits.
bool ReadNumber(std::string_view& s, std::size_t maxDigits, int& out, std::size_t& digits) {
  std::size_t n = 0;
  int value = 0;
  while (n < s.size() && IsDigit(s[n])) {
    if (n == maxDigits) return false;
    value = value * 10 + (s[n] - '0');
    ++n;
  }
  if (n == 0) return false;
  s.remove_prefix(n);
  out = value;
  digits = n;
  return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The key of a day-first date; with shortYears a year of one or two digits
// is read in the window 1930 to 2029, else only four-digit years are dates.
std::string SerialOf(std::string_view dDate, bool shortYears) {
  std::string_view s = Trim(dDate);
  int day = 0, month = 0, year = 0;
  std::size_t digits = 0;
  if (!ReadNumber(s, 2, day, digits) || s.empty() || s.front() != '/') return {};
  s.remove_prefix(1);
  if (!ReadNumber(s, 2, month, digits) || s.empty() || s.front() != '/') return {};
  s.remove_prefix(1);
  if (!ReadNumber(s, 4, year, digits) || !s.empty()) return {};
  if (digits <= 2 && shortYears) {
    year += year < 30 ? 2000 : 1900;
  } else if (digits != 4) {
    return {};
  }
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || year < 100) return {};
  const int last = kDays[static_cast<std::size_t>(month - 1)] + ((month == 2 && IsLeap(year)) ? 1 : 0);
  if (day < 1 || day > last) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return buf;
}

}  // namespace

std::string DateSerial(std::string_view dDate) { return SerialOf(dDate, false); }

std::string DateSerialWithShortYears(std::string_view dDate) { return SerialOf(dDate, true); }

}  // namespace qv
