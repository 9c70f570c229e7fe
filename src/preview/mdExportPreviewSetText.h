#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/values/Money.h"
#include "preview/PreviewGrid.h"

namespace qv {

/// How a cell's text is drawn: its text-format flags (PreviewAlign), bold and
/// underline, and what it holds (for a one-line text wider than the cell).
struct PreviewCellStyle {
  std::int32_t align = 0;
  bool bold = false;
  bool underline = false;
  PreviewContent content = PreviewContent::Figure;
};

/// The text of an amount in a money cell: the currency form ("£1,234.50",
/// "-£12.00"), and the empty text for an amount that shows as "£0.00".
std::string PreviewMoneyText(Money amount);

/// Writes a cell of the last row: the text in the style given, on the grid's
/// default colours. A column outside the grid, or a grid without rows, takes
/// nothing.
void PreviewSetText(PreviewGrid& grid, long lCol, std::string_view sText, PreviewCellStyle style);
/// The same for an amount: a money cell, which holds a figure whatever the
/// style says.
void PreviewSetMoney(PreviewGrid& grid, long lCol, Money amount, PreviewCellStyle style);

}  // namespace qv
