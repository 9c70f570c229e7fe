#pragma once

#include <string>

namespace qv {

/// Lets the user pick a folder (title: the instruction shown), starting at
/// the user's desktop; the empty text on cancel. Logs "Begin Get Folder"
/// and "End Get Folder".
std::string GetFolder(const std::string& title);

}  // namespace qv
