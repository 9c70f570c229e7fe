#pragma once

namespace qv {

class clsPROBill;
class clsPROFeeEarner;
class clsPROParty;

// Keep every party of every part holding exactly one communications counter
// for every fee earner of the bill. Each adds only what is missing and
// removes only what is there.

/// Gives every party of every part a counter for the fee earner.
void GenerateCommsCountersForFeeEarner(clsPROBill& bill, const clsPROFeeEarner& feeEarner);
/// Gives the party a counter for every fee earner of the bill, in the
/// bill's order.
void GenerateCommsCountersForParty(const clsPROBill& bill, clsPROParty& party);
/// Removes the fee earner's counter from every party that holds one.
void RemoveCommsCountersForFeeEarner(clsPROBill& bill, const clsPROFeeEarner& feeEarner);

}  // namespace qv
