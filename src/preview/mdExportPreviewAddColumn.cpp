/*
 * Turns a share of the grid's width into pixels and appends a column of that size.
 */
#include "preview/mdExportPreviewAddColumn.h"

#include <string>

#include "preview/PreviewGrid.h"

namespace qv {

long RoundHalfEven(long numerator, long denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  long q = numerator / denominator;
  long r = numerator % denominator;
  // Division truncates towards zero, so a negative remainder is moved to the floor first: -7 / 2
  // gives -3 and -1, then -4 and 1, and the half stays at the even -4.
  if (r < 0) {
    r += denominator;
    --q;
  }
  if (2 * r > denominator || (2 * r == denominator && (q % 2) != 0)) ++q;
  return q;
}

void PreviewAddColumn(PreviewGrid& grid, long lPercent) {
  const long width = RoundHalfEven(static_cast<long>(grid.WidthPixels) * lPercent, 103);
  grid.AddColumn("Column " + std::to_string(grid.Columns()), static_cast<int>(width));
}

}  // namespace qv
