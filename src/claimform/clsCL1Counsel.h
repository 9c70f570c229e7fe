#pragma once

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

/// Counsel instructed in the case, an item of the claim form's counsel list.
class clsCL1Counsel : public StoredObject {
#define QV_FIELDS(P)                      \
  P(Whole, OrderID, "orderid")            \
  P(Text, UniqueID, "uniqueid")           \
  P(Text, Name, "name")                   \
  P(Text, AccountNumber, "accountnumber") \
  P(Bool, VAT, "vat")
  QV_STORED_CLASS_TYPED(clsCL1Counsel, "xmlCL1Counsel", kCL1TemplateType, "counsel", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
