#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A lump sum of profit costs claimed as an amount rather than as timed work.
class clsPROBulkProfitCostsItem : public StoredObject {
#define QV_FIELDS(P)                          \
  P(Whole, OrderID, "orderid")                \
  P(Text, Description, "description")         \
  P(Money, Amount, "amount")                   \
  P(Bool, CLS, "cls")                         \
  P(Bool, TravelAndWaiting, "travelandwaiting")
  QV_STORED_CLASS(clsPROBulkProfitCostsItem, "xmlPROBulkProfitCostsItem", "bulkprofitcostsitem",
                  QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
