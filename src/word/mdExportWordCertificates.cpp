/*
 * Writes the bill's certificate sets, one to a page, through the steps that RunWordExport carries
 * out. Sets, and the certificates within each, are taken in the order InOrderIDs gives.
 */
#include "word/mdExportWordCertificates.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCertificateSet.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdExportInOrderIDs.h"

namespace qv {

const char* const kCertificateSignatureLine =
    "Signed. . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ";
const char* const kCertificateDateLine = "Dated. . . . . . . . . . . . . . . . . . . . . . . . ";

WordExportResult ExportWordCertificates(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, "Certificates", "Certificates", "Certificates");
  steps.write = [&](clsMSWord& word) {
    // Without sets the count is 0, the loop does not run and nothing is added to the template's
    // copy.
    const auto sets = InOrderIDs(bill->CertificateSetsList());
    const long count = static_cast<long>(sets.size());
    for (long s = 1; s <= count; ++s) {
      ExportProgress(steps, s, count);
      const clsPROCertificateSet& set = *sets[static_cast<std::size_t>(s - 1)];
      for (const auto& certificate : InOrderIDs(set.CertificatesList())) {
        word.AddRow(true);
        word.SetText(certificate->Name(), true, false, false, false);
        word.AddRow(false);
        word.SetText(certificate->Text(), false, false, false, false);
      }
      // The first of these two rows stays empty and leaves room above the signature line.
      word.AddRow(true);
      word.AddRow(true);
      word.SetText(kCertificateSignatureLine, true, false, false, false);
      word.AddRow(false);
      word.SetText(set.Signatory(), false, false, false, false);
      word.AddRow(true);
      word.SetText(kCertificateDateLine, true, false, false, false);
      // Breaks only between sets: three sets give two breaks, so no blank page follows the last.
      if (s < count) word.PageBreak();
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv
