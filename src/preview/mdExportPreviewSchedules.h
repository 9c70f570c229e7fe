#pragma once

namespace qv {

class PreviewGrid;
class clsPROBill;
class clsPROExportItem;
class clsPROExportItemHolder;
class clsPROPreviewJumpLinks;

/// The schedules preview: date, text and time columns (15, 70, 15), no
/// header row, no money.
void InitSchedulesPreview(PreviewGrid& grid);
void DrawSchedulesPreview(PreviewGrid& grid, const clsPROBill& bill, const clsPROExportItemHolder& list,
                          clsPROPreviewJumpLinks& links);
void DeInitSchedulesPreview(PreviewGrid& grid);

}  // namespace qv
