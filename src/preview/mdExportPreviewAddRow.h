#pragma once

namespace qv {

class PreviewGrid;

/// Appends a row to the preview; with bRowBefore an empty row first, so that
/// the text that follows goes into the second of two new rows.
void PreviewAddRow(PreviewGrid& grid, bool bRowBefore);

}  // namespace qv
