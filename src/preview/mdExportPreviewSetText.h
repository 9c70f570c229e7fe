#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Money.h"

namespace qv {

class PreviewGrid;

/// The text of an amount in a money cell: the currency form ("£1,234.50",
/// "-£12.00"), and the empty text for an amount that shows as "£0.00".
std::string PreviewMoneyText(Money amount);

/// Writes a cell of the last row: the text (with bFormatAsCurrency the
/// amount it holds in currency form), the text-format flags, bold and
/// underline; the grid's default colours. A column outside the grid, or a
/// grid without rows, takes nothing.
void PreviewSetText(PreviewGrid& grid, long lCol, std::string sText, std::int32_t lAlign, bool bBold,
                    bool bUnderline, bool bFormatAsCurrency = false);
/// The same for an amount, always as a money cell.
void PreviewSetMoney(PreviewGrid& grid, long lCol, Money amount, std::int32_t lAlign, bool bBold, bool bUnderline);

}  // namespace qv
