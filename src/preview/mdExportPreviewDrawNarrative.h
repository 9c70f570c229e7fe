#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class PreviewGrid;
class clsPROBill;

/// The pieces of a text between its CR LF line breaks (empty pieces kept).
std::vector<std::string> SplitAtLineBreaks(std::string_view text);

/// Appends the bill's narrative (an empty row, then one row per line) and,
/// when the bill asks for the rates applied outside the part headers, the
/// rates applied of every part, in one column.
void DrawNarrative(PreviewGrid& grid, const clsPROBill& bill, long lCol);

}  // namespace qv
