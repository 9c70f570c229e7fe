#pragma once

#include <string>
#include <vector>

namespace qv {

class clsPROBill;
class clsPROPart;

/// The lines of blank items of one part ("Chronology Attendances: 2" and so
/// on, each ending in CR LF), in the order they are reported; empty when
/// the part has none. The groups counted are those of the part's bill.
std::string BlankItemLines(const clsPROPart& part);

/// Reports, part by part, the bill's entries whose time or amount is
/// nothing and its fee-earner groups without an hourly rate for the part:
/// one "Blank Items" notice per part that has any, or "No blank items
/// found" when none has.
void CheckForBlankItems(const clsPROBill& bill);

}  // namespace qv
