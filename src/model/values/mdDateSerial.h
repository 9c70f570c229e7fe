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

}  // namespace qv
