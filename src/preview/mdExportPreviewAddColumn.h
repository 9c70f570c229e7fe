#pragma once

namespace qv {

class PreviewGrid;

/// Appends a column lPercent 103rds of the grid's width wide (the 3 left
/// over make room for the scroll bar), keyed "Column " and the number of
/// columns before it.
void PreviewAddColumn(PreviewGrid& grid, long lPercent);

/// Whole-number division rounded to the nearest, a half to the even neighbour.
long RoundHalfEven(long numerator, long denominator);

}  // namespace qv
