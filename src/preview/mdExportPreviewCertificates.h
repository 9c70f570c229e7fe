#pragma once

namespace qv {

class PreviewGrid;
class clsPROBill;

/// Columns 5, 90 and 5 per cent; serves the certificates and both front sheets.
void InitCertificatesPreview(PreviewGrid& grid);
/// Every certificate set: its certificates, the signature line, the
/// signatory, and a separator line between sets.
void DrawCertificatesPreview(PreviewGrid& grid, const clsPROBill& bill);
void DeInitCertificatesPreview(PreviewGrid& grid);

}  // namespace qv
