#pragma once

#include <memory>
#include <string>

#include "model/document/StoredObject.h"

namespace qv {

class clsPROFeeEarnerGroup;

/// A fee earner of the bill: a reference and the group it belongs to.
class clsPROFeeEarner : public StoredObject {
 public:
  static std::vector<PropertyInfo> DerivedProperties();

#define QV_FIELDS(P)                  \
  P(Whole, OrderID, "orderid")        \
  P(Text, UniqueID, "uniqueid")       \
  P(Text, Reference, "reference")     \
  P(Text, GroupUniqueID, "groupuniqueid")
  QV_STORED_CLASS(clsPROFeeEarner, "xmlPROFeeEarner", "feeearner", QV_FIELDS)
#undef QV_FIELDS

  /// The group of the fee earner's bill that GroupUniqueID names; null when none.
  std::shared_ptr<clsPROFeeEarnerGroup> Group() const;
  /// The Reference of Group; empty when the fee earner names no group.
  std::string GroupReference() const;
};

}  // namespace qv
