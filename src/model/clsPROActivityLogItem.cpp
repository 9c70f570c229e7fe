/*
 * Turns a log entry's stamp, a count of seconds, into date and time text. StampDate and StampTime
 * each pass the stamp to FromStamp, which splits it into days and seconds of the day and leaves
 * the calendar to CivilFromDays. No time zone shift is applied.
 */
#include "model/clsPROActivityLogItem.h"

#include <cstdint>
#include <cstdio>

namespace qv {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysFrom1970To2008 = 13879;

struct Moment {
  std::int64_t year;
  int month, day, hour, minute, second;
};

// The civil date of a day count from 1 January 1970 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, Moment& m) {
  // Counts from 1 March of year 0 instead, so that a leap day comes last in its year.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  m.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Years counted from March put January and February in the year before, hence the added 1.
  m.year = yoe + era * 400 + (m.month <= 2 ? 1 : 0);
}

// 1 January 2008 00:00:00 plus the stamp's seconds. Stamps before 2008 are
// stored as they come and count backwards.
Moment FromStamp(std::int64_t stamp) {
  std::int64_t days = stamp / kSecondsPerDay;
  std::int64_t rest = stamp % kSecondsPerDay;
  // Division truncates towards zero, so a negative remainder borrows a day: stamp -1 becomes day
  // -1, second 86399, which reads 31/12/2007 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  Moment m{};
  CivilFromDays(kDaysFrom1970To2008 + days, m);
  m.hour = static_cast<int>(rest / 3600);
  m.minute = static_cast<int>(rest / 60 % 60);
  m.second = static_cast<int>(rest % 60);
  return m;
}

}  // namespace

std::string clsPROActivityLogItem::StampDate() const {
  const Moment m = FromStamp(Stamp());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04lld", m.day, m.month, static_cast<long long>(m.year));
  return buf;
}

std::string clsPROActivityLogItem::StampTime() const {
  const Moment m = FromStamp(Stamp());
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m.hour, m.minute, m.second);
  return buf;
}

}  // namespace qv
