/*
 * Writes a bill's activity log as a Word document. The function fills in the export steps and
 * hands them to RunWordExport; the write step sets a heading with the bill's file name, then gives
 * each entry a row of four cells.
 */
#include "word/mdExportWordActivityLog.h"

#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROBill.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

WordExportResult ExportWordActivityLog(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, "Activity Log", "Activity Log", "Activity Log");
  steps.write = [&](clsMSWord& word) {
    word.SetText("Activity Log: " + bill->BillFileName(), true, true, false, false);
    const auto& entries = bill->ActivityLogItemsCollection();
    const long count = static_cast<long>(entries.size());
    // Counting starts at 1 to suit the progress report, so the index is i - 1: i = 3 reads
    // entries[2]. An empty log leaves just the heading.
    for (long i = 1; i <= count; ++i) {
      ExportProgress(steps, i, count);
      const clsPROActivityLogItem& entry = *entries[static_cast<std::size_t>(i - 1)];
      word.AddRow(i == 1);  // one blank line under the heading, then line after line
      for (const std::string& cell : {entry.StampDate(), entry.StampTime(), entry.Username(), entry.Text()}) {
        word.NextColumn();
        word.SetText(cell, false, false, false, false);
      }
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv
