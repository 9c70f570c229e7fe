/*
 * Generates the bill or the estimate, then walks the resulting item list once and writes a row of
 * four columns for each item of the two kinds listed. The work hangs on two callbacks of the
 * export steps: ready fills the engine's document and write reads its list, so write depends on
 * ready having succeeded.
 */
#include "word/mdExportWordListOfDisbursements.h"

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

namespace {

/// The list's column headings, under its title, kept with its first row;
/// the template's header repeats them on the pages after the first.
void HeadingRow(clsMSWord& word) {
  word.AddRow(true);
  // Even the first cell is reached by NextColumn; the rows below make the same four moves, which
  // is what keeps them under their headings.
  for (const char* heading : {"No.", "Description", "Disbursement", "VAT"}) {
    word.NextColumn();
    word.SetText(heading, true, false, false, false);
  }
  word.KeepWithNext();
}

}  // namespace

WordExportResult ExportWordListOfDisbursements(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                               DisbursementsBasis basis) {
  const bool estimate = basis == DisbursementsBasis::Estimate;
  WordExportSteps steps =
      BillWordExportSteps(*bill, "List of Disbursements", "List of Disbursements", "List of Disbursements");
  steps.ready = [&] { return estimate ? GenerateEstimate(g, bill) : GenerateBill(g, bill); };
  steps.write = [&](clsMSWord& word) {
    word.SetText("List of Disbursements: " + bill->BillFileName(), true, true, false, false);
    const clsPROExportItemHolder& list = (estimate ? g.EstimateDocument : g.BillDocument).Items;
    const long count = list.ItemCount();
    // The headings wait for the first matching row, so a list without one leaves the title alone.
    bool headed = false;
    for (long i = 1; i <= count; ++i) {
      // Progress counts skipped rows too: with 200 items and 3 disbursements it still runs to 200.
      ExportProgress(steps, i, count);
      const clsPROExportItem& row = *list.Item(i);
      // Disbursements and counsel's success fees only, hidden or not.
      if (row.ItemType != itDisbursement && row.ItemType != itCounselsSuccessFee) continue;
      if (!headed) HeadingRow(word);
      headed = true;
      word.AddRow(true);
      word.NextColumn();
      word.SetText(row.ItemNumber, false, false, false, false);
      word.NextColumn();
      word.SetText(row.Text, false, false, false, false);
      word.NextColumn();
      word.SetText(row.Dibs.ToText(4), false, false, true, false);
      word.NextColumn();
      word.SetText(row.VAT.ToText(4), false, false, true, false);
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv
