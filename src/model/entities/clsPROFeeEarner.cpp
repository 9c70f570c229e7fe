/*
 * Follows GroupUniqueID to the group through the owning bill on each call; nothing is cached here,
 * so a changed link takes effect at once.
 */
#include "model/entities/clsPROFeeEarner.h"

#include "model/entities/clsPROBill.h"

namespace qv {

std::vector<PropertyInfo> clsPROFeeEarner::DerivedProperties() {
  return {QV_DERIVED(clsPROFeeEarner, Text, GroupReference)};
}

std::shared_ptr<clsPROFeeEarnerGroup> clsPROFeeEarner::Group() const {
  const clsPROBill* bill = OwnerBill();
  const std::string id = GroupUniqueID();
  // An empty ID names no group, so it is never looked up.
  if (!bill || id.empty()) return nullptr;
  return bill->FeeEarnerGroupByUniqueID(id);
}

std::string clsPROFeeEarner::GroupReference() const {
  const auto group = Group();
  return group ? group->Reference() : std::string();
}

}  // namespace qv
