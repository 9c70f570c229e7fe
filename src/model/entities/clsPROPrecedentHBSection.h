/*
 * Declares a stored record of texts, an order number and yes/no switches, with no behaviour beyond
 * what its base class and the field macro supply.
 */
#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// One phase of the bill's costs budget.
class clsPROPrecedentHBSection : public StoredObject {
// Other entity headers define this same macro name, so it is undefined again after use.
#define QV_FIELDS(P)                                           \
  P(Whole, OrderID, "orderid")                                 \
  P(Text, UniqueID, "uniqueid")                                \
  P(Text, Name, "name")                                        \
  P(Text, Assumptions, "assumptions")                          \
  P(Text, ExplanationOfDisbursements, "explanationofdisbursements") \
  P(Bool, Negotiation, "negotiation")                          \
  P(Bool, Mediation, "mediation")
  QV_STORED_CLASS(clsPROPrecedentHBSection, "xmlPROPrecedentHBSection", "precedenthbsection",
                  QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
