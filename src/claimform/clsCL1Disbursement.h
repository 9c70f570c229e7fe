#pragma once

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

/// An amount paid out, with its VAT (an amount, not a rate); counsel's fees
/// name their counsel.
class clsCL1Disbursement : public StoredObject {
#define QV_FIELDS(P)                          \
  P(Whole, OrderID, "orderid")                \
  P(Bool, Counsel, "counsel")                 \
  P(Text, CounselUniqueID, "counseluniqueid") \
  P(Text, DateOfWork, "dateofwork")           \
  P(Text, Description, "description")         \
  P(Text, Amount, "amount")                   \
  P(Text, VAT, "vat")
  QV_STORED_CLASS_TYPED(clsCL1Disbursement, "xmlCL1Disbursement", kCL1TemplateType, "disbursement", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
