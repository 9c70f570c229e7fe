/*
 * Reads a fee earner's stored counts with negatives taken as none, and keeps the combined times as
 * one comma-separated text that is appended to and summed on request.
 */
#include "model/entities/clsPROCommsCounter.h"

#include <algorithm>
#include <cstdint>

#include "model/values/mdTimeFormatting.h"

namespace qv {

std::vector<PropertyInfo> clsPROCommsCounter::DerivedProperties() {
  return {QV_DERIVED(clsPROCommsCounter, Text, CombinedTimeTotal)};
}

std::int32_t clsPROCommsCounter::AsCounted(std::int32_t stored) { return std::max<std::int32_t>(stored, 0); }

std::int32_t clsPROCommsCounter::CallsCounted() const { return AsCounted(CallsValue()); }

std::int32_t clsPROCommsCounter::LettersInCounted() const { return AsCounted(LettersInValue()); }

std::int32_t clsPROCommsCounter::LettersOutCounted() const { return AsCounted(LettersOutValue()); }

std::string clsPROCommsCounter::CombinedTimeTotal() const {
  const std::string list = CombinedTime();
  std::int64_t minutes = 0;
  std::size_t start = 0;
  // An empty list skips the loop, giving a total of 0 minutes. Otherwise start moves past the end
  // after the last piece: in "00:10,00:20" the pieces begin at 0 and 6, and start ends at 12,
  // beyond the size of 11.
  while (!list.empty() && start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    minutes += TimeToMinutes(std::string_view(list).substr(start, comma - start));
    start = comma + 1;
  }
  return MinutesToTime(minutes);
}

void clsPROCommsCounter::AddBulkCombinedTime(std::string_view times) {
  if (times.empty()) return;
  std::string list = CombinedTime();
  // The comma goes in only after existing text, so the list never gains an empty first piece.
  if (!list.empty()) list += ',';
  list += times;
  CombinedTime(list);
}

void clsPROCommsCounter::ResetToZero() {
  Calls(0L);
  LettersIn(0L);
  LettersOut(0L);
  CombinedTime("");
}

}  // namespace qv
