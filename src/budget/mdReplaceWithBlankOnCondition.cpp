/*
 * Picks the text or an empty string by the flag alone.
 */
#include "budget/mdReplaceWithBlankOnCondition.h"

namespace qv {

std::string ReplaceWithBlankOnCondition(const std::string& sText, bool bBlank) { return bBlank ? std::string() : sText; }

}  // namespace qv
