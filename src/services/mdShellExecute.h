#pragma once

#include <string>

namespace qv {

/// Opens a document, folder, web address or "mailto:" address with its
/// program through the platform; true on success.
bool ShellExecuteOpen(const std::string& target);

}  // namespace qv
