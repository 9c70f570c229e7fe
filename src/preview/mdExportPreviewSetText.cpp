#include "preview/mdExportPreviewSetText.h"

#include <optional>

#include "preview/PreviewGrid.h"

namespace qv {

std::string PreviewMoneyText(Money amount) {
  if (amount.Round(2, Rounding::HalfAwayFromZero).IsZero()) return {};
  return amount.ToCurrency(2);
}

void PreviewSetText(PreviewGrid& grid, long lCol, std::string sText, std::int32_t lAlign, bool bBold,
                    bool bUnderline, bool bFormatAsCurrency) {
  const long row = grid.Rows();
  if (!grid.Contains(row, lCol)) return;
  if (bFormatAsCurrency) {
    std::optional<Money> amount = Money::Parse(sText);
    Money value;
    if (amount) {
      value = *amount;
    } else {
      try {
        value = Money::FromLeadingNumber(sText);
      } catch (const std::exception&) {
        value = Money();
      }
    }
    sText = PreviewMoneyText(value);
  }
  PreviewCell& cell = grid.Cell(row, lCol);
  cell.Text = std::move(sText);
  cell.Flags = lAlign;
  cell.Bold = bBold;
  cell.Underline = bUnderline;
  cell.BackColour = kDefaultColour;
  cell.TextColour = kDefaultColour;
}

void PreviewSetMoney(PreviewGrid& grid, long lCol, Money amount, std::int32_t lAlign, bool bBold, bool bUnderline) {
  PreviewSetText(grid, lCol, PreviewMoneyText(amount), lAlign, bBold, bUnderline, false);
}

}  // namespace qv
