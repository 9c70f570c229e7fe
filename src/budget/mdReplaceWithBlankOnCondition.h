#pragma once

#include <string>

namespace qv {

/// The empty text when bBlank is true (a blank slot's tag is typed over by
/// a single space), else the text unchanged.
std::string ReplaceWithBlankOnCondition(const std::string& sText, bool bBlank);

}  // namespace qv
