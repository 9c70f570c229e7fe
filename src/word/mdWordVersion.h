#pragma once

#include <string>

namespace qv {

/// The display name of a Word version number ("11.0" is "2003"); "Unknown"
/// for a number the program does not know.
std::string WordVersionName(const std::string& versionNumber);

}  // namespace qv
