#pragma once

#include "model/StoredObject.h"

namespace qv {

/// One entry of the bill's activity log: when, who and what.
class clsPROActivityLogItem : public StoredObject {
#define QV_FIELDS(P)                  \
  P(Whole, Stamp, "stamp")            \
  P(Text, Username, "username")       \
  P(Text, Text, "text")
  QV_STORED_CLASS(clsPROActivityLogItem, "xmlPROActivityLogItem", "activitylogitem", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
