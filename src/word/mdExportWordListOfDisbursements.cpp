#include "word/mdExportWordListOfDisbursements.h"

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

bool ExportWordListOfDisbursements(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                   DisbursementsBasis basis) {
  const bool estimate = basis == DisbursementsBasis::Estimate;
  WordExportSteps steps =
      BillWordExportSteps(*bill, "List of Disbursements", "List of Disbursements", "List of Disbursements");
  steps.ready = [&] { return estimate ? GenerateEstimate(g, bill) : GenerateBill(g, bill); };
  steps.write = [&](clsMSWord& word) {
    word.SetText("List of Disbursements: " + bill->BillFileName(), true, true, false, false);
    const clsPROExportItemHolder& list = (estimate ? g.EstimateDocument : g.BillDocument).Items;
    const long count = list.ItemCount();
    for (long i = 1; i <= count; ++i) {
      ExportProgress(steps, i, count);
      const clsPROExportItem& row = *list.Item(i);
      // Disbursements and counsel's success fees only, hidden or not.
      if (row.ItemType != itDisbursement && row.ItemType != itCounselsSuccessFee) continue;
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
