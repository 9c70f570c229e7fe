#pragma once

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

/// One party to the joint instruction of an expert, with the percentage
/// apportioned to it (kept as text; nothing adds the percentages up).
class clsCL1JointInstruction : public StoredObject {
#define QV_FIELDS(P)                                    \
  P(Whole, OrderID, "orderid")                          \
  P(Text, ExpertType, "experttype")                     \
  P(Text, PartyName, "partyname")                       \
  P(Text, Solicitor, "solicitor")                       \
  P(Text, CertificateReference, "certificatereference") \
  P(Text, PercentApportioned, "percentapportioned")
  QV_STORED_CLASS_TYPED(clsCL1JointInstruction, "xmlCL1JointInstruction", kCL1TemplateType, "jointinstruction",
                        QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
