#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A party that bears a percentage of one part's costs.
class clsPROSplitParty : public StoredObject {
#define QV_FIELDS(P)              \
  P(Whole, OrderID, "orderid")    \
  P(Text, Name, "name")           \
  P(Percent, Percent, "percent")
  QV_STORED_CLASS(clsPROSplitParty, "xmlPROSplitParty", "splitparty", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
