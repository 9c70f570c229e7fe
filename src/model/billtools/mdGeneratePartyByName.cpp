/*
 * Finds or creates the party that stands for a source party in another part. A new party receives
 * the source's name, translated enhancement links and switches, but not its attendances,
 * disbursements or counters. MergeParties calls this before adding those, and repeated calls for
 * one name lead to the same party.
 */
#include "model/billtools/mdGeneratePartyByName.h"

#include "model/entities/clsPROPart.h"
#include "model/document/mdCollectionOrder.h"
#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"

namespace qv {

std::shared_ptr<clsPROParty> GeneratePartyByName(const clsPROParty& oSourceParty, const clsPROPart& oSourcePart,
                                                 clsPROPart& oDestinationPart) {
  const std::string name = oSourceParty.Name();
  // A party that is found comes back as it stands: its links and switches are not brought into
  // line with the source's.
  for (const auto& party : oDestinationPart.PartiesCollection())
    if (party->Name() == name) return party;

  auto party = oDestinationPart.AddParty();
  party->Name(name);
  // The source's IDs cannot be copied as they are, so each is exchanged for the destination's
  // match. This may add enhancements to the destination part; an empty link stays empty.
  auto link = [&](std::string id) { return GenerateEnhancementByNameAndRate(id, oSourcePart, oDestinationPart); };
  party->IPCallsEnhancementUniqueID(link(oSourceParty.IPCallsEnhancementUniqueID()));
  party->IPLettersInEnhancementUniqueID(link(oSourceParty.IPLettersInEnhancementUniqueID()));
  party->IPLettersOutEnhancementUniqueID(link(oSourceParty.IPLettersOutEnhancementUniqueID()));
  party->CLSCallsEnhancementUniqueID(link(oSourceParty.CLSCallsEnhancementUniqueID()));
  party->CLSLettersInEnhancementUniqueID(link(oSourceParty.CLSLettersInEnhancementUniqueID()));
  party->CLSLettersOutEnhancementUniqueID(link(oSourceParty.CLSLettersOutEnhancementUniqueID()));
  party->CLSScheduleCallsEnhancementUniqueID(link(oSourceParty.CLSScheduleCallsEnhancementUniqueID()));
  party->CLSScheduleLettersInEnhancementUniqueID(link(oSourceParty.CLSScheduleLettersInEnhancementUniqueID()));
  party->CLSScheduleLettersOutEnhancementUniqueID(link(oSourceParty.CLSScheduleLettersOutEnhancementUniqueID()));
  // The switches refer to nothing in either part, so they are copied directly.
  party->EnhanceIPCalls(oSourceParty.EnhanceIPCalls());
  party->EnhanceIPLettersIn(oSourceParty.EnhanceIPLettersIn());
  party->EnhanceIPLettersOut(oSourceParty.EnhanceIPLettersOut());
  party->EnhanceCLSCalls(oSourceParty.EnhanceCLSCalls());
  party->EnhanceCLSLettersIn(oSourceParty.EnhanceCLSLettersIn());
  party->EnhanceCLSLettersOut(oSourceParty.EnhanceCLSLettersOut());
  party->EnhanceCLSScheduleCalls(oSourceParty.EnhanceCLSScheduleCalls());
  party->EnhanceCLSScheduleLettersIn(oSourceParty.EnhanceCLSScheduleLettersIn());
  party->EnhanceCLSScheduleLettersOut(oSourceParty.EnhanceCLSScheduleLettersOut());
  ReOrderCustomOrderedCollection(oDestinationPart.PartiesCollection());
  return party;
}

}  // namespace qv
