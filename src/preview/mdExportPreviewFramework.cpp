/*
 * Holds the steps that the previews share: preparing the grid, walking an export list, drawing
 * separators and finishing. Painting is turned off at the start and on again only by a finish
 * function, so a preview that begins here must end with one of the two.
 */
#include "preview/mdExportPreviewFramework.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/clsPROExportItemHolder.h"
#include "preview/PreviewGrid.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFontSetup.h"
#include "preview/mdExportPreviewSetText.h"
#include "services/mdSetProgress.h"

namespace qv {

void PreviewBeginInit(PreviewGrid& grid) {
  grid.Redraw(false);
  grid.Clear(true);
  PreviewFontSetup(grid);
}

const std::string& PreviewSeparatorLine() {
  static const std::string line = [] {
    std::string s;
    for (int i = 0; i < 104; ++i) s += "- ";
    return s;
  }();
  return line;
}

void PreviewDrawExportList(PreviewGrid& grid, const clsPROExportItemHolder& list, clsPROPreviewJumpLinks& links,
                           const std::function<void(const clsPROExportItem&)>& drawItem) {
  static const std::string drawing = "Drawing";
  const long count = list.ItemCount();
  long i = 0;
  for (const ExportItemPtr& item : list) {
    // Counted before the skips, so progress reaches the full count even when rows are hidden.
    ++i;
    SetProgress(i, count, drawing, false);
    if (!item || item->Hide || item->Ignore) continue;
    if (item->ItemType == itJumpLink) {
      // The row count is taken before the section is drawn: with 12 rows so far the link holds 12
      // and the section begins below it. The link itself adds no row.
      links.AddLink(item->Text, grid.Rows());
      continue;
    }
    drawItem(*item);
  }
  ResetProgress();
}

// Shading has to follow all drawing, because PreviewSetText puts a cell's background back to the
// default. With three columns, 1 and 3 are shaded.
void PreviewShadedFinish(PreviewGrid& grid) {
  // Row by row: one pass over the grid, however many columns are shaded.
  const long rows = grid.Rows();
  for (long r = 1; r <= rows; ++r)
    for (long c = 1; c <= grid.Columns(); c += 2) grid.Cell(r, c).BackColour = kShadingColour;
  PreviewPlainFinish(grid);
}

void PreviewPlainFinish(PreviewGrid& grid) {
  // Heights are fitted while painting is still off, so the grid is shown with its final layout.
  grid.FitRowHeights();
  grid.Redraw(true);
}

void PreviewDrawPageBreak(PreviewGrid& grid) {
  PreviewAddRow(grid, true);
  for (long c = 1; c <= grid.Columns(); ++c)
    PreviewSetText(grid, c, PreviewSeparatorLine(),
                   {.align = PreviewAlign::SingleLineClipped, .content = PreviewContent::Rule});
}

}  // namespace qv
