/*
 * Keeps one comms counter for each pairing of party and fee earner, matched by the fee earner's
 * unique ID. Counters are added when either side is new and removed with the fee earner.
 */
#include "model/billtools/mdCommsCounterGenerators.h"

#include "model/entities/clsPROBill.h"

namespace qv {

// Parties that already have a counter for this ID are passed over, so a repeated call adds no
// duplicates.
void GenerateCommsCountersForFeeEarner(clsPROBill& bill, const clsPROFeeEarner& feeEarner) {
  const std::string id = feeEarner.UniqueID();
  for (const auto& part : bill.PartsCollection())
    for (const auto& party : part->PartiesCollection())
      if (!party->CommsCounterByFeeEarnerUniqueID(id)) party->AddCommsCounter()->FeeEarnerUniqueID(id);
}

void GenerateCommsCountersForParty(const clsPROBill& bill, clsPROParty& party) {
  for (const auto& feeEarner : bill.FeeEarnersCollection()) {
    const std::string id = feeEarner->UniqueID();
    if (!party.CommsCounterByFeeEarnerUniqueID(id)) party.AddCommsCounter()->FeeEarnerUniqueID(id);
  }
}

// Deletes at most one counter from each party, located by ID and removed by its index.
void RemoveCommsCountersForFeeEarner(clsPROBill& bill, const clsPROFeeEarner& feeEarner) {
  const std::string id = feeEarner.UniqueID();
  for (const auto& part : bill.PartsCollection())
    for (const auto& party : part->PartiesCollection())
      if (const auto counter = party->CommsCounterByFeeEarnerUniqueID(id))
        party->DeleteCommsCounter(counter->Index());
}

}  // namespace qv
