#pragma once

#include <string>

namespace qv {

class clsPROBill;

/// Appends an entry to the bill's activity log: now, the user's name and
/// the text.
void AddActivityLogEntry(clsPROBill& bill, const std::string& text);

}  // namespace qv
