#pragma once

#include <string>

namespace qv {

class clsPROBill;

/// Appends an entry to the open bill's activity log: now, the user's name
/// and the text. Does nothing when no bill is open.
void AddActivityLogEntry(const std::string& text);
/// The same for a given bill.
void AddActivityLogEntry(clsPROBill& bill, const std::string& text);

}  // namespace qv
