#pragma once

namespace qv {

class clsPROBill;
class clsPROFeeEarnerGroup;
class clsPROPart;

// Keep every fee-earner group holding exactly one rate set for every part.
// Each adds only what is missing and removes only what is there, so running
// one twice changes nothing.

/// Gives the group a set for every part of the bill that it lacks.
void GeneratePartRateSetsForFeeEarnerGroup(clsPROBill& bill, clsPROFeeEarnerGroup& group);
/// Gives every group of the bill a set for the part when it lacks one.
void GeneratePartRateSetsForPart(clsPROBill& bill, clsPROPart& part);
/// Removes the part's set from every group that holds one.
void RemovePartRateSetsForPart(clsPROBill& bill, const clsPROPart& part);

}  // namespace qv
