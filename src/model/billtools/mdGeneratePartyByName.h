#pragma once

#include <memory>

namespace qv {

class clsPROPart;
class clsPROParty;

/// The destination part's first party named exactly as oSourceParty, or a
/// new one with its name, its enhancement links (matched in the destination
/// by name and rate) and its enhancement switches.
std::shared_ptr<clsPROParty> GeneratePartyByName(const clsPROParty& oSourceParty, const clsPROPart& oSourcePart,
                                                 clsPROPart& oDestinationPart);

}  // namespace qv
