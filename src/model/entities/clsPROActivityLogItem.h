#pragma once

#include <string>

#include "model/document/StoredObject.h"

namespace qv {

/// One entry of the bill's activity log: when, who and what. The stamp is
/// whole seconds from 1 January 2008 00:00 local time.
class clsPROActivityLogItem : public StoredObject {
#define QV_FIELDS(P)                  \
  P(Whole, Stamp, "stamp")            \
  P(Text, Username, "username")       \
  P(Text, Text, "text")
  QV_STORED_CLASS(clsPROActivityLogItem, "xmlPROActivityLogItem", "activitylogitem", QV_FIELDS)
#undef QV_FIELDS

 public:
  /// The stamp's date, "dd/mm/yyyy".
  std::string StampDate() const;
  /// The stamp's time of day, "hh:nn:ss" on a 24-hour clock.
  std::string StampTime() const;

  static std::vector<PropertyInfo> DerivedProperties() {
    return {QV_DERIVED(clsPROActivityLogItem, Text, StampDate),
            QV_DERIVED(clsPROActivityLogItem, Text, StampTime)};
  }
};

}  // namespace qv
