#pragma once

#include <string>
#include <string_view>

namespace qv {

class clsPROPart;

/// The unique ID, in the destination part, of the enhancement that matches
/// (same name and rate, exactly) the source part's enhancement sUniqueID;
/// one is added to the destination when none matches. The empty text for an
/// empty ID, and for an ID that names no enhancement of the source part.
std::string GenerateEnhancementByNameAndRate(std::string_view sUniqueID, const clsPROPart& oSourcePart,
                                             clsPROPart& oDestinationPart);

}  // namespace qv
