/*
 * Derives a rate set's part caption and number by looking the part up in the owning bill on every
 * call, so no copy is kept here that could go stale.
 */
#include "model/entities/clsPRORateSet.h"

#include <cstdio>

#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

// An empty id returns before the lookup, so an unkeyed set cannot match a part whose own id is
// empty.
std::shared_ptr<clsPROPart> PartOf(const clsPRORateSet& set) {
  const clsPROBill* bill = set.OwnerBill();
  if (!bill) return nullptr;
  const std::string id = set.PartUniqueID();
  if (id.empty()) return nullptr;
  return bill->PartByUniqueID(id);
}

}  // namespace

std::vector<PropertyInfo> clsPRORateSet::DerivedProperties() {
  return {QV_DERIVED(clsPRORateSet, Text, PartDescription), QV_DERIVED(clsPRORateSet, Whole, PartNumber),
          QV_DERIVED(clsPRORateSet, Text, PartNumberForOrdering)};
}

std::string clsPRORateSet::PartDescription() const {
  const auto part = PartOf(*this);
  if (!part) return {};
  return part->InternalDescription();
}

long clsPRORateSet::PartNumber() const {
  const auto part = PartOf(*this);
  return part ? part->OrderID() : 0;
}

std::string clsPRORateSet::PartNumberForOrdering() const {
  // Zero padding makes text order follow number order up to 9999: 12 gives "0012", before "0100";
  // without a part it is "0000".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04ld", PartNumber());
  return buffer;
}

void clsPRORateSet::CopyRatesFrom(const clsPRORateSet& other) {
  AdvocacyRate(other.AdvocacyRate());
  CallsRate(other.CallsRate());
  CounselRate(other.CounselRate());
  HourlyRate(other.HourlyRate());
  LettersInRate(other.LettersInRate());
  LettersOutRate(other.LettersOutRate());
  TravelAndWaitingRate(other.TravelAndWaitingRate());
}

}  // namespace qv
