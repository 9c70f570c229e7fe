/*
 * Holds a group's rate sets, one looked up per part, and resolves its links to other entities. Fee
 * earners and the CLS schedule group are not held here but found through the owning bill by unique
 * ID at each call, so a group outside a bill has neither.
 */
#include "model/entities/clsPROFeeEarnerGroup.h"

#include "model/entities/clsPROBill.h"

namespace qv {

std::vector<PropertyInfo> clsPROFeeEarnerGroup::DerivedProperties() {
  return {QV_DERIVED(clsPROFeeEarnerGroup, Text, CLSScheduleGroupReference)};
}

std::shared_ptr<clsPRORateSet> clsPROFeeEarnerGroup::AddRateSet() { return rateSets_.Add(); }

void clsPROFeeEarnerGroup::DeleteRateSet(long index) { rateSets_.Delete(index); }

std::shared_ptr<clsPRORateSet> clsPROFeeEarnerGroup::RateSetByPartUniqueID(std::string_view partUniqueID) const {
  for (const auto& set : rateSets_.Collection())
    if (set->PartUniqueID() == partUniqueID) return set;
  return nullptr;
}

std::shared_ptr<const clsPRORateSet> clsPROFeeEarnerGroup::RatesForPart(std::string_view partUniqueID) const {
  if (auto set = RateSetByPartUniqueID(partUniqueID)) return set;
  // One empty set is made on first use and shared by every group and part that lacks its own. It
  // is const because a change to it would show in all of them, and it is never added to rateSets_.
  static const auto empty = std::make_shared<const clsPRORateSet>();
  return empty;
}

std::vector<std::shared_ptr<clsPROFeeEarner>> clsPROFeeEarnerGroup::FeeEarnersCollection() const {
  std::vector<std::shared_ptr<clsPROFeeEarner>> out;
  const clsPROBill* bill = OwnerBill();
  if (!bill) return out;
  const std::string id = UniqueID();
  for (const auto& feeEarner : bill->FeeEarnersCollection())
    if (feeEarner->GroupUniqueID() == id) out.push_back(feeEarner);
  return out;
}

std::shared_ptr<clsPROFeeEarnerGroup> clsPROFeeEarnerGroup::CLSScheduleGroup() const {
  const clsPROBill* bill = OwnerBill();
  const std::string id = CLSScheduleGroupUniqueID();
  if (!bill || id.empty()) return nullptr;
  return bill->FeeEarnerGroupByUniqueID(id);
}

std::string clsPROFeeEarnerGroup::CLSScheduleGroupReference() const {
  // Only an empty ID reads "None"; an ID that leads to no group gives the empty text instead.
  if (CLSScheduleGroupUniqueID().empty()) return "None";
  const auto group = CLSScheduleGroup();
  return group ? group->Reference() : std::string();
}

}  // namespace qv
