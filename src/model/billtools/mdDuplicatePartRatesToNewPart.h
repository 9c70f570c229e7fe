#pragma once

namespace qv {

class clsPROBill;
class clsPROPart;

/// Copies into the new part's sets the seven rates of each group's set for
/// the part whose OrderID is one less; nothing when there is no such part.
void DuplicatePartRatesToNewPart(clsPROBill& bill, clsPROPart& newPart);

}  // namespace qv
