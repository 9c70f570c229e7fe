#pragma once

#include <string>

namespace qv {

/// The user's desktop folder (see UserDesktopFolder); logs "Begin Get
/// Desktop Folder" and "End Get Desktop Folder" around the look-up.
std::string DesktopFolder();

}  // namespace qv
