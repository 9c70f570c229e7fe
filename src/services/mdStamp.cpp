/*
 * Converts between local date-times and seconds counted from 2008, using day numbers for the
 * calendar part. Every day counts as 86400 seconds, with no time zone or daylight saving
 * correction. The text forms all go through StampToLocalDateTime.
 */
#include "services/mdStamp.h"

#include <cstdint>

#include "services/mdDateTime.h"

namespace qv {

long StampOf(const LocalDateTime& t) {
  const long long days = DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(2008, 1, 1);
  // 2 January 2008 01:00:00 gives 86400 + 3600 = 90000.
  long long seconds = days * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
  // Clamped while still 64 bits wide, as long may have only 32; the upper limit is 19 January 2076
  // 03:14:07.
  if (seconds > INT32_MAX) seconds = INT32_MAX;
  if (seconds < INT32_MIN) seconds = INT32_MIN;
  return static_cast<long>(seconds);
}

std::string GenerateStamp() { return std::to_string(StampOf(LocalNow())); }

LocalDateTime StampToLocalDateTime(long stamp) {
  const long long s = stamp;
  long long days = s / 86400;
  long long rest = s % 86400;
  // Division truncates towards zero: stamp -1 gives day 0, rest -1, which becomes day -1, rest
  // 86399, or 31/12/2007 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  LocalDateTime t;
  CivilFromDays(DaysFromCivil(2008, 1, 1) + days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string StampToDateTime(long stamp) {
  const LocalDateTime t = StampToLocalDateTime(stamp);
  return FormatDate(t) + " " + FormatTime(t);
}

std::string StampToDate(long stamp) { return FormatDate(StampToLocalDateTime(stamp)); }

std::string StampToTime(long stamp) { return FormatTime(StampToLocalDateTime(stamp)); }

}  // namespace qv
