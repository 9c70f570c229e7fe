#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A date text read day first ("12/03/2011") as an eight-digit key, year,
/// month and day ("20110312"), so that keys compared as texts or as numbers
/// give date order. The undated marker "01/01/1700" gives "17000101". The
/// empty text, and any text that is not a real date, give the empty key,
/// which sorts before every date.
std::string DateSerial(std::string_view dDate);

/// The same key, a year of one or two digits also read, in the window 1930
/// to 2029 (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999); a year of
/// three digits is no date.
std::string DateSerialWithShortYears(std::string_view dDate);

}  // namespace qv
