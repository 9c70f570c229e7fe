#pragma once

#include <string>

namespace qv {

/// The program's version: major, minor and revision as plain numbers joined
/// by "." (for example 1.2.468).
std::string GetVersionInfo();

}  // namespace qv
