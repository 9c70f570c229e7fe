#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// A time text ("01:30", "1:5", "2:75") as whole minutes: hours times 60
/// rounded (halves to even), plus the minutes, rounded again. A text with no
/// colon is all hours. Saturates at the range of a 32-bit number.
std::int32_t TimeToMinutes(std::string_view text);

/// The same, or nothing when the time lies beyond the range of a 32-bit
/// number of minutes.
std::optional<std::int32_t> TimeToMinutesInRange(std::string_view text);

/// Minutes as a time text with at least two digits of hours and exactly two
/// of minutes: 90 is "01:30", 6000 "100:00", -30 "-01:30".
std::string MinutesToTime(std::int64_t minutes);

/// A time text in words: "1 hr 30 mins", "2 hrs", "1 min"; empty for none.
std::string TimeToWords(std::string_view text);

}  // namespace qv
