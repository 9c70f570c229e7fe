#pragma once

#include <string>

namespace qv {

/// A text made fit for a menu caption: every "&" doubled, and a text that is
/// then exactly "-" becomes an em dash (so it is no separator line).
std::string FormatTextForMenu(const std::string& text);

}  // namespace qv
