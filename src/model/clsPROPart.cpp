/*
 * Loads, adds and deletes a part's parties and split parties; only a new party gets further setup,
 * its communications counters.
 */
#include "model/clsPROPart.h"

#include "model/clsPROBill.h"
#include "model/mdCommsCounterGenerators.h"
#include "services/ProgramContext.h"

namespace qv {

void clsPROPart::LoadElements() {
  RenderParties();
  RenderSplitParties();
}

std::shared_ptr<clsPROParty> clsPROPart::AddParty() {
  auto party = parties_.Add();
  // The counters come from the current bill; with none open, the party is returned without them.
  if (const auto& bill = CurrentBill()) GenerateCommsCountersForParty(*bill, *party);
  return party;
}

void clsPROPart::DeleteParty(long index) { parties_.Delete(index); }

std::shared_ptr<clsPROSplitParty> clsPROPart::AddSplitParty() { return splitParties_.Add(); }

void clsPROPart::DeleteSplitParty(long index) { splitParties_.Delete(index); }

}  // namespace qv
