#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A success fee claimed on a stated sum of base costs, at the rate of the
/// part it belongs to. Lives in a chronology step.
class clsPROSuccessFee : public StoredObject {
#define QV_FIELDS(P)                 \
  P(Whole, OrderID, "orderid")       \
  P(Text, Description, "description") \
  P(Money, BaseCosts, "basecosts")
  QV_STORED_CLASS(clsPROSuccessFee, "xmlPROSuccessFee", "successfee", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
