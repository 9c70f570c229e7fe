#include "model/entities/clsPRODocumentsItem.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/values/mdDateSerial.h"

namespace qv {

std::shared_ptr<clsPROFeeEarner> clsPRODocumentsItem::FeeEarner() const {
  // An empty link names no one, even where a damaged file holds a fee
  // earner without an ID.
  const clsPROBill* bill = OwnerBill();
  const std::string id = FeeEarnerUniqueID();
  return bill && !id.empty() ? bill->FeeEarnerByUniqueID(id) : nullptr;
}

std::string clsPRODocumentsItem::FeeEarnerReference() const {
  const auto feeEarner = FeeEarner();
  return feeEarner ? feeEarner->Reference() : std::string();
}

std::string clsPRODocumentsItem::DDateSerial() const { return DateSerial(dDate()); }

std::vector<PropertyInfo> clsPRODocumentsItem::DerivedProperties() {
  return {
      QV_DERIVED(clsPRODocumentsItem, Text, FeeEarnerReference),
      QV_DERIVED(clsPRODocumentsItem, Text, DDateSerial),
      QV_DERIVED(clsPRODocumentsItem, Bool, ContainsNotes),
  };
}

}  // namespace qv
