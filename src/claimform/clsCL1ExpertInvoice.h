/*
 * Defines one entry of the form's expert invoice list as a table of stored fields, with rates,
 * costs, net and VAT as independent texts.
 */
#pragma once

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

/// One expert's invoice. Every amount is kept as written: none is worked
/// out from another.
class clsCL1ExpertInvoice : public StoredObject {
// OrderID sets the place in the user's order, apart from the document order. No row holds a unique
// ID, in step with clsCL1Form::AddExpertInvoice, which adds the item without drawing one.
#define QV_FIELDS(P)                                              \
  P(Whole, OrderID, "orderid")                                    \
  P(Text, ExpertGroup, "expertgroup")                             \
  P(Text, ExpertType, "experttype")                               \
  P(Bool, PriorAuthorityObtained, "priorauthorityobtained")       \
  P(Text, PreparationHourlyRate, "preparationhourlyrate")         \
  P(Text, TotalPrepCost, "totalprepcost")                         \
  P(Text, CourtAttendanceHourlyRate, "courtattendancehourlyrate") \
  P(Text, TotalCourtCost, "totalcourtcost")                       \
  P(Text, TravelTimeCosts, "traveltimecosts")                     \
  P(Text, OtherCosts, "othercosts")                               \
  P(Text, NetAmount, "netamount")                                 \
  P(Text, VATAmount, "vatamount")
  QV_STORED_CLASS_TYPED(clsCL1ExpertInvoice, "xmlCL1ExpertInvoice", kCL1TemplateType, "expertinvoice", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
