#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/document/StoredObject.h"

namespace qv {

/// The routine communications of one fee earner with one party: counted
/// calls and letters, and a list of combined times.
class clsPROCommsCounter : public StoredObject {
 public:
  static std::vector<PropertyInfo> DerivedProperties();

#define QV_FIELDS(P)                              \
  P(Text, FeeEarnerUniqueID, "feeearneruniqueid") \
  P(Text, CombinedTime, "combinedtime")           \
  P(Whole, Calls, "calls")                        \
  P(Whole, LettersIn, "lettersin")                \
  P(Whole, LettersOut, "lettersout")
  QV_STORED_CLASS(clsPROCommsCounter, "xmlPROCommsCounter", "commscounter", QV_FIELDS)
#undef QV_FIELDS

  /// What a stored count counts for in the bill and in every document made
  /// from it (its schedules, the CLS schedule, the estimate, the budget, the
  /// CL1 claim form): the counting keys and the correspondences editor never
  /// store one below 0, so one stored so (by a bill written elsewhere)
  /// counts as none.
  static std::int32_t AsCounted(std::int32_t stored);
  /// The calls, letters in and letters out as counted (AsCounted); one
  /// beyond the range of a count throws ValueOutOfRange naming the entry.
  std::int32_t CallsCounted() const;
  std::int32_t LettersInCounted() const;
  std::int32_t LettersOutCounted() const;

  /// The sum of the combined times as time text ("00:00" for none).
  std::string CombinedTimeTotal() const;
  /// Appends a time or a comma-separated list of times; an empty text
  /// changes nothing.
  void AddBulkCombinedTime(std::string_view times);
  /// Counts to 0 and no combined times.
  void ResetToZero();
};

}  // namespace qv
