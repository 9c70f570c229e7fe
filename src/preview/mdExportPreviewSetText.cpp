/*
 * Writes text and amounts into the grid's last row, so callers add a row first and then fill its
 * cells.
 */
#include "preview/mdExportPreviewSetText.h"

#include "preview/PreviewGrid.h"

namespace qv {

std::string PreviewMoneyText(Money amount) {
  // Rounding first keeps tiny amounts blank: 0.004 gives no text, 0.005 gives a penny.
  if (amount.Round(2, Rounding::HalfAwayFromZero).IsZero()) return {};
  return amount.ToCurrency(2);
}

void PreviewSetText(PreviewGrid& grid, long lCol, std::string_view sText, PreviewCellStyle style) {
  const long row = grid.Rows();
  if (!grid.Contains(row, lCol)) return;
  grid.SetCellText(row, lCol, sText);
  PreviewCell& cell = grid.Cell(row, lCol);
  cell.Flags = style.align;
  cell.Bold = style.bold;
  cell.Underline = style.underline;
  cell.Content = style.content;
  // Colours are reset on each write, so any shading must be applied afterwards.
  cell.BackColour = kDefaultColour;
  cell.TextColour = kDefaultColour;
}

void PreviewSetMoney(PreviewGrid& grid, long lCol, Money amount, PreviewCellStyle style) {
  style.content = PreviewContent::Figure;
  PreviewSetText(grid, lCol, PreviewMoneyText(amount), style);
}

}  // namespace qv
