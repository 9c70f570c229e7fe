/*
 * Keeps the rate sets of the fee-earner groups in step with the bill's parts, matched by the
 * part's UniqueID. Two functions look a set up and add one only where the look-up finds none; the
 * third looks it up and deletes it.
 */
#include "model/billtools/mdRateSetGenerators.h"

#include "model/entities/clsPROBill.h"

namespace qv {

void GeneratePartRateSetsForFeeEarnerGroup(clsPROBill& bill, clsPROFeeEarnerGroup& group) {
  for (const auto& part : bill.PartsCollection()) {
    const std::string partID = part->UniqueID();
    if (!group.RateSetByPartUniqueID(partID)) group.AddRateSet()->PartUniqueID(partID);
  }
}

void GeneratePartRateSetsForPart(clsPROBill& bill, clsPROPart& part) {
  const std::string partID = part.UniqueID();
  for (const auto& group : bill.FeeEarnerGroupsCollection())
    if (!group->RateSetByPartUniqueID(partID)) group->AddRateSet()->PartUniqueID(partID);
}

void RemovePartRateSetsForPart(clsPROBill& bill, const clsPROPart& part) {
  // The ID is read from the part itself, so this has to run while the part still exists.
  const std::string partID = part.UniqueID();
  for (const auto& group : bill.FeeEarnerGroupsCollection())
    if (const auto set = group->RateSetByPartUniqueID(partID)) group->DeleteRateSet(set->Index());
}

}  // namespace qv
