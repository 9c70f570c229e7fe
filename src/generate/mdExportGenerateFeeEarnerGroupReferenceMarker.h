#pragma once

#include <string>

namespace qv {

class clsPROBill;
class clsPROFeeEarnerGroup;

/// The marker put after a readout to show its group: "###" + the group's
/// unique ID + "###" when the bill is organised by group (replaced later by
/// the pass that completes the markers), otherwise " (" + the group's
/// reference + ")". Callers leave it out for rows without a group and for
/// groups whose reference is omitted.
std::string FeeEarnerGroupReferenceMarker(const clsPROBill& bill, const clsPROFeeEarnerGroup& group);

}  // namespace qv
