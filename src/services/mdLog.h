#pragma once

#include <string>

namespace qv {

/// Appends a line to the day's log file when the log preference is on.
void WriteLog(const std::string& text);

}  // namespace qv
