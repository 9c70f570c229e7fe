/*
 * Keeps one money total per group ID and sums or clears the totals by each group's CLS flag. The
 * table is keyed by ID alone, while sums and bulk resets walk the bill's groups as they stand at
 * the call. An entry whose ID no group of the bill has is therefore kept but counted in neither
 * sum.
 */
#include "model/entities/clsPROEnhancementCounter.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {

clsPROEnhancementCounter::clsPROEnhancementCounter(const clsPROBill& bill) : bill_(&bill) {
  for (const auto& group : bill.FeeEarnerGroupsCollection()) values_.emplace(group->UniqueID(), Money());
}

void clsPROEnhancementCounter::AddValue(Money value, const clsPROFeeEarnerGroup& group) {
  AddValue(value, group.UniqueID());
}

void clsPROEnhancementCounter::AddValue(Money value, const std::string& groupUniqueID) {
  // A missing entry is created as Money() before the addition, so an ID unknown at construction
  // needs no preparation.
  values_[groupUniqueID] += value;
}

Money clsPROEnhancementCounter::GetValue(const clsPROFeeEarnerGroup& group) const { return GetValue(group.UniqueID()); }

// Looks up with find, since operator[] would insert an entry and could not be used in a const
// method.
Money clsPROEnhancementCounter::GetValue(const std::string& groupUniqueID) const {
  auto it = values_.find(groupUniqueID);
  return it == values_.end() ? Money() : it->second;
}

Money clsPROEnhancementCounter::Sum(bool cls) const {
  Money total;
  for (const auto& group : bill_->FeeEarnerGroupsCollection())
    if (group->CLS() == cls) total += GetValue(*group);
  return total;
}

void clsPROEnhancementCounter::Reset(bool cls) {
  for (const auto& group : bill_->FeeEarnerGroupsCollection())
    if (group->CLS() == cls) values_[group->UniqueID()] = Money();
}

Money clsPROEnhancementCounter::GetCLSValue() const { return Sum(true); }
Money clsPROEnhancementCounter::GetIPValue() const { return Sum(false); }
void clsPROEnhancementCounter::ResetValue(const clsPROFeeEarnerGroup& group) { ResetValue(group.UniqueID()); }
void clsPROEnhancementCounter::ResetValue(const std::string& groupUniqueID) { values_[groupUniqueID] = Money(); }
void clsPROEnhancementCounter::ResetCLSValues() { Reset(true); }
void clsPROEnhancementCounter::ResetIPValues() { Reset(false); }

}  // namespace qv
