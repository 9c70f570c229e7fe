/*
 * Appends rows so that the last one is ready for text.
 */
#include "preview/mdExportPreviewAddRow.h"

#include "preview/PreviewGrid.h"

namespace qv {

void PreviewAddRow(PreviewGrid& grid, bool bRowBefore) {
  if (bRowBefore) grid.AddRow();
  grid.AddRow();
}

}  // namespace qv
