/*
 * Writes a title line and, on a new row, the bill's notes as a single text; empty notes leave the
 * title with nothing under it.
 */
#include "word/mdExportWordNotes.h"

#include "model/entities/clsPROBill.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

WordExportResult ExportWordNotes(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, "Notes", "Notes", "Notes");
  steps.onePiece = true;
  steps.write = [&](clsMSWord& word) {
    word.SetText("Notes: " + bill->BillFileName(), true, true, false, false);
    word.AddRow(true);
    word.SetText(bill->Notes(), false, false, false, false);
  };
  return RunWordExport(steps);
}

}  // namespace qv
