#pragma once

#include <string>
#include <string_view>

namespace qv {

/// The value with every acute accent (U+00B4) replaced by an apostrophe and
/// then every tab by one space.
std::string ReplaceProblemCharacters(std::string_view value);

}  // namespace qv
