#pragma once

namespace qv {

class PreviewGrid;
class clsPROHBExportItemHolder;

// The costs budget on the preview grid: a table of phases with their
// incurred and estimated disbursements and time costs and a totals row,
// then a table of fee-earner groups with their hours and costs.

/// Redraw off, the grid cleared, the preview font and the eight columns.
void InitPrecedentHBPreview(PreviewGrid& grid);
/// The rows of the model.
void DrawPrecedentHBPreview(PreviewGrid& grid, const clsPROHBExportItemHolder& model);
/// Columns 3, 5 and 7 shaded on every row, the rows fitted, redraw on.
void DeInitPrecedentHBPreview(PreviewGrid& grid);

}  // namespace qv
