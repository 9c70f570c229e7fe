#pragma once

#include <optional>
#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// Compares two moments by calendar day, times of day ignored: 0 when a
/// falls on an earlier day than b, 1 on the same day, 2 on a later day.
int CompareDates(const LocalDateTime& a, const LocalDateTime& b);

/// A date written "dd/mm/yyyy" (day before month; one-digit day and month
/// allowed, a time after a space ignored) as "11th May 2012"; the empty text
/// when the text holds no valid date.
std::string LongDateWithOrdinal(const std::string& date);

/// "st", "nd", "rd" or "th" for a day of the month (11, 12 and 13 take "th").
std::string OrdinalSuffix(long day);

/// The date of a "dd/mm/yyyy" text (a time after a space ignored); nothing
/// when the text holds no valid date.
std::optional<LocalDateTime> ParseDate(const std::string& date);

}  // namespace qv
