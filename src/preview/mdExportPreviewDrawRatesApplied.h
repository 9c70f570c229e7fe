#pragma once

namespace qv {

class PreviewGrid;
class clsPROBill;
class clsPROPart;

/// Appends the rates applied lines of a part in one column: for each fee
/// earner group at work in the part, its name (and reference) underlined,
/// then its rates above 0 (the hourly rate only, when the bill asks so);
/// then the bill's additional detail.
void DrawRatesApplied(PreviewGrid& grid, const clsPROBill& bill, const clsPROPart& part, long lCol);

}  // namespace qv
