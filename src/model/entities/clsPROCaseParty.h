#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A party to the proceedings as the bill's heading names it.
class clsPROCaseParty : public StoredObject {
#define QV_FIELDS(P)              \
  P(Whole, OrderID, "orderid")    \
  P(Text, Name, "name")           \
  P(Text, Category, "category")
  QV_STORED_CLASS(clsPROCaseParty, "xmlPROCaseParty", "caseparty", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
