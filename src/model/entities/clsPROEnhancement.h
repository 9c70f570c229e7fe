#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A named percentage uplift that a part defines and its time items carry.
class clsPROEnhancement : public StoredObject {
#define QV_FIELDS(P)              \
  P(Whole, OrderID, "orderid")    \
  P(Text, UniqueID, "uniqueid")   \
  P(Text, Name, "name")           \
  P(Percent, Rate, "rate")
  QV_STORED_CLASS(clsPROEnhancement, "xmlPROEnhancement", "enhancement", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
