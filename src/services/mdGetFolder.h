#pragma once

#include <string>

namespace qv {

/// Lets the user pick a folder (title: the instruction shown); the empty text
/// on cancel. Logs "Begin Get Folder" and "End Get Folder".
std::string GetFolder(const std::string& title);

}  // namespace qv
