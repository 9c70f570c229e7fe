#pragma once

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

/// A named percentage uplift of the claim form, named by time items and by
/// the communications section through its unique ID.
class clsCL1Enhancement : public StoredObject {
#define QV_FIELDS(P)            \
  P(Whole, OrderID, "orderid")  \
  P(Text, UniqueID, "uniqueid") \
  P(Text, Name, "name")         \
  P(Text, Rate, "rate")
  QV_STORED_CLASS_TYPED(clsCL1Enhancement, "xmlCL1Enhancement", kCL1TemplateType, "enhancement", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
