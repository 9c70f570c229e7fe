#pragma once

#include <string>

namespace qv {

/// The logon name of the user running the program (from the platform), or
/// "Unknown" when there is none or it has 25 characters or more.
std::string GetUsername();

/// The logon name of the account the process runs as; empty when unknown.
std::string SystemUserName();

}  // namespace qv
