#pragma once

namespace qv {

class PreviewGrid;
class clsPROBill;

/// The front sheet (after InitCertificatesPreview): header, court, claim
/// number, the front sheet's items and, when the bill asks, the narrative.
void DrawFrontSheetPreview(PreviewGrid& grid, const clsPROBill& bill);
void DeInitFrontSheetPreview(PreviewGrid& grid);

/// The CLS schedule's front sheet: as the front sheet over its own items,
/// without the header and the narrative.
void DrawCLSScheduleFrontSheetPreview(PreviewGrid& grid, const clsPROBill& bill);
void DeInitCLSScheduleFrontSheetPreview(PreviewGrid& grid);

/// The back sheet: columns 50, 45 and 5 per cent, the text in the right half.
void InitBackSheetPreview(PreviewGrid& grid);
void DrawBackSheetPreview(PreviewGrid& grid, const clsPROBill& bill);
void DeInitBackSheetPreview(PreviewGrid& grid);

}  // namespace qv
