#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The local time now, from the context's platform (the system clock when no
/// platform is set up).
LocalDateTime LocalNow();

/// The system clock's local time.
LocalDateTime SystemLocalNow();

/// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day);
/// The date of a day count from 1 January 1970.
void CivilFromDays(long long days, int& year, int& month, int& day);

/// "dd/mm/yyyy" of a moment.
std::string FormatDate(const LocalDateTime& t);
/// "hh:mm:ss" (24-hour clock) of a moment.
std::string FormatTime(const LocalDateTime& t);

}  // namespace qv
