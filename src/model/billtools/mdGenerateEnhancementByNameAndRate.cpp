/*
 * Translates an enhancement link from one part to another, matching by content because a unique ID
 * is looked up within its own part.
 */
#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"

#include "model/entities/clsPROPart.h"
#include "model/document/mdCollectionOrder.h"

namespace qv {

std::string GenerateEnhancementByNameAndRate(std::string_view sUniqueID, const clsPROPart& oSourcePart,
                                             clsPROPart& oDestinationPart) {
  if (sUniqueID.empty()) return {};
  const auto source = oSourcePart.EnhancementByUniqueID(sUniqueID);
  if (!source) return {};  // a link to nothing carries nothing across
  const std::string name = source->Name();
  const std::string rate = source->Rate();
  // Rates are compared as text: "50" and "50.0" do not match.
  for (const auto& enhancement : oDestinationPart.EnhancementsCollection())
    if (enhancement->Name() == name && enhancement->Rate() == rate) return enhancement->UniqueID();

  // A later call with the same name and rate finds this one, so copying many entries adds it once.
  const auto added = oDestinationPart.AddEnhancement();
  added->Name(name);
  added->Rate(rate);
  ReOrderCustomOrderedCollection(oDestinationPart.EnhancementsCollection());
  return added->UniqueID();
}

}  // namespace qv
