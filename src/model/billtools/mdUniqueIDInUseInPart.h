#pragma once

#include <string_view>

namespace qv {

class clsPROBill;
class clsPROPart;

/// True when the ID is referred to inside the part (a fee earner at work in
/// it, an enhancement applied in it, ...). The part's own communications
/// counters that count nothing do not count as uses of their fee earner; the
/// bill is the one whose fee earners decide which IDs those are.
bool UniqueIDInUseInPart(const clsPROBill& bill, std::string_view uniqueID, const clsPROPart& part);

}  // namespace qv
