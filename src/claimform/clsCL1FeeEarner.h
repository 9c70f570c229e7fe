#pragma once

#include <memory>
#include <string>

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

class clsCL1FeeEarnerGroup;

/// A fee earner of the claim form with the counts of calls and letters; it
/// belongs to the group whose unique ID it names.
class clsCL1FeeEarner : public StoredObject {
 public:
#define QV_FIELDS(P)                        \
  P(Whole, OrderID, "orderid")              \
  P(Text, UniqueID, "uniqueid")             \
  P(Text, Reference, "reference")           \
  P(Text, GroupUniqueID, "groupuniqueid")   \
  P(Whole, Calls, "calls")                  \
  P(Whole, LettersIn, "lettersin")          \
  P(Whole, LettersOut, "lettersout")
  QV_STORED_CLASS_TYPED(clsCL1FeeEarner, "xmlCL1FeeEarner", kCL1TemplateType, "feeearner", QV_FIELDS)
#undef QV_FIELDS

  /// The first group of the claim form whose UniqueID equals GroupUniqueID
  /// exactly; null when there is none (or the fee earner is in no form).
  std::shared_ptr<clsCL1FeeEarnerGroup> Group() const;
  /// That group's Reference; empty when there is no group.
  std::string GroupReference() const;
};

}  // namespace qv
