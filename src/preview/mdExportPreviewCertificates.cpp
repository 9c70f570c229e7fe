/*
 * Draws a bill's certificate sets on a grid of three columns, with the text in the wide middle
 * one. The initialiser clears the grid and adds the columns, the drawing appends rows, and the
 * finish fits them and turns painting on again, so the three run in that order. Text goes into the
 * last row, which is why a row is added before each text.
 */
#include "preview/mdExportPreviewCertificates.h"

#include <string>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

const std::string& SignatureLine() {
  static const std::string line = [] {
    std::string s = "Signed";
    for (int i = 0; i < 49; ++i) s += ". ";
    return s;
  }();
  return line;
}

}  // namespace

void InitCertificatesPreview(PreviewGrid& grid) {
  PreviewBeginInit(grid);
  for (long p : {5, 90, 5}) PreviewAddColumn(grid, p);
}

void DrawCertificatesPreview(PreviewGrid& grid, const clsPROBill& bill) {
  const auto sets = bill.CertificateSetsList().InUserOrder();
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const auto& set = sets[s];
    for (const auto& certificate : set->CertificatesList().InUserOrder()) {
      PreviewAddRow(grid, true);
      PreviewSetText(grid, 2, certificate->Name(), {.align = PreviewAlign::WordWrap, .bold = true});
      PreviewAddRow(grid, false);
      PreviewSetText(grid, 2, certificate->Text(), {.align = PreviewAlign::WordWrap});
    }
    PreviewAddRow(grid, true);
    // With the call above this makes four new rows: three stay empty and the signature line takes
    // the fourth.
    PreviewAddRow(grid, true);
    PreviewSetText(grid, 2, SignatureLine(), {.align = PreviewAlign::WordWrap, .bold = true});
    PreviewAddRow(grid, false);
    PreviewSetText(grid, 2, set->Signatory(), {.align = PreviewAlign::WordWrap});
    // With three sets the separator follows the first and the second; the last set ends with its
    // signatory.
    if (s + 1 < sets.size()) {
      PreviewAddRow(grid, true);
      for (long c = 1; c <= grid.Columns(); ++c)
        PreviewSetText(grid, c, PreviewSeparatorLine(),
                       {.align = PreviewAlign::SingleLineClipped, .content = PreviewContent::Rule});
    }
  }
}

void DeInitCertificatesPreview(PreviewGrid& grid) { PreviewPlainFinish(grid); }

}  // namespace qv
