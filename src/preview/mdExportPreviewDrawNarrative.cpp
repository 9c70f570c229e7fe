/*
 * Writes the narrative and the rates applied of each part as wrapped rows in one column. It
 * appends below whatever the grid already holds, so the caller sets up the columns beforehand and
 * finishes the grid afterwards.
 */
#include "preview/mdExportPreviewDrawNarrative.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdGetPartDescription.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewDrawRatesApplied.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

// The result has at least one piece: an empty text gives one empty piece, and "a", two breaks, "b"
// gives "a", "" and "b". A CR or LF on its own stays within its piece.
std::vector<std::string> SplitAtLineBreaks(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return pieces;
}

void DrawNarrative(PreviewGrid& grid, const clsPROBill& bill, long lCol) {
  const std::string narrative = bill.Narrative();
  if (!narrative.empty()) {
    // This row stays empty, as the loop adds a row of its own for each line.
    PreviewAddRow(grid, false);
    for (std::string& line : SplitAtLineBreaks(narrative)) {
      PreviewAddRow(grid, false);
      PreviewSetText(grid, lCol, std::move(line), {.align = PreviewAlign::WordWrap});
    }
  }
  if (bill.IncludeRatesApplied() && !bill.RatesAppliedInPartHeader()) {
    PreviewAddRow(grid, true);
    PreviewSetText(grid, lCol, "Rates Applied", {.align = PreviewAlign::WordWrap, .bold = true, .underline = true});
    for (const auto& part : bill.PartsList().InUserOrder()) {
      PreviewAddRow(grid, true);
      PreviewSetText(grid, lCol, GetPartDescription(*part, false),
                     {.align = PreviewAlign::WordWrap, .underline = true});
      DrawRatesApplied(grid, bill, *part, lCol);
    }
  }
}

}  // namespace qv
