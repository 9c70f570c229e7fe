#pragma once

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

  /// The sum of the combined times as time text ("00:00" for none).
  std::string CombinedTimeTotal() const;
  /// Appends a time or a comma-separated list of times; an empty text
  /// changes nothing.
  void AddBulkCombinedTime(std::string_view times);
  /// Counts to 0 and no combined times.
  void ResetToZero();
};

}  // namespace qv
