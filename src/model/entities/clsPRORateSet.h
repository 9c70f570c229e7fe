#pragma once

#include <string>

#include "model/document/StoredObject.h"

namespace qv {

/// The seven rates at which work is priced: in the bill one set per part in
/// every fee-earner group, keyed by the part's UniqueID; in the preferences a
/// named standard set.
class clsPRORateSet : public StoredObject {
 public:
  static std::vector<PropertyInfo> DerivedProperties();

#define QV_FIELDS(P)                                   \
  P(Text, PartUniqueID, "partuniqueid")                \
  P(Text, Name, "name")                                \
  P(Money, HourlyRate, "hourlyrate")                    \
  P(Money, CallsRate, "callsrate")                      \
  P(Money, LettersInRate, "lettersinrate")              \
  P(Money, LettersOutRate, "lettersoutrate")            \
  P(Money, AdvocacyRate, "advocacyrate")                \
  P(Money, CounselRate, "counselrate")                  \
  P(Money, TravelAndWaitingRate, "travelandwaitingrate")
  QV_STORED_CLASS(clsPRORateSet, "xmlPRORateSet", "rateset", QV_FIELDS)
#undef QV_FIELDS

  /// The caption of the part this set prices (its InternalDescription);
  /// empty when the bill has no such part.
  std::string PartDescription() const;
  /// The OrderID of that part; 0 when there is none.
  long PartNumber() const;
  /// PartNumber padded to at least four digits ("0007"), for sorting.
  std::string PartNumberForOrdering() const;

  /// Copies the seven rates of another set (never its part or name).
  void CopyRatesFrom(const clsPRORateSet& other);
};

}  // namespace qv
