#include "generate/mdExportGeneratePipelineSteps.h"

#include <stdexcept>

#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateDuplicateExportItemHolder.h"
#include "generate/mdReportValueTooLarge.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {

void GenerationProcedure::Run(GenerationEngine& g, GeneratedDocument& document, clsPROExportItemHolder& rows) const {
  if (onRows_) onRows_(g, rows);
  if (onDocumentRows_) onDocumentRows_(g, rows, document.Kind);
  if (onDocument_) onDocument_(g, document);
}

void RunPipelineSteps(GenerationEngine& g, GeneratedDocument& document, const std::vector<PipelineStep>& steps,
                      long maxProgress) {
  ResetProgress();
  for (const PipelineStep& step : steps) {
    SetProgress(GetProgress() + 1, maxProgress, step.text, false);
    for (const GenerationProcedure& procedure : step.procedures) procedure.Run(g, document);
  }
}

bool GenerateOrForget(GeneratedDocument& document, const std::function<void()>& generate,
                      const std::function<void()>& abandoned) {
  try {
    generate();
  } catch (const std::overflow_error& e) {
    // A value of the bill beyond what the money and number types hold: the
    // message names the entry where the value is one stored in it.
    document.Reset();
    ResetProgress();
    abandoned();
    ReportValueTooLarge(e);
    return false;
  } catch (...) {
    document.Reset();
    ResetProgress();
    abandoned();
    throw;
  }
  return true;
}

void DuplicateBillExportItems(GenerationEngine& g, GeneratedDocument& document) {
  DuplicateExportItemHolder(g.BillDocument.Items, document.Items);
}

void UpdateTotalHolders(GenerationEngine& g, GeneratedDocument& document) {
  TotalHolder& t = document.Totals;
  t.ProfitCosts = g.BillSummaryTotals[stProfitCosts];
  t.Disbursements = g.BillSummaryTotals[stDisbursements];
  t.CounselsFees = g.BillSummaryTotals[stCounselsFee];
  t.Total = g.BillSummaryTotals[stTotal];
}

bool GenerateFromBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill, const std::string& name,
                      const std::vector<PipelineStep>& steps, GeneratedDocument& document) {
  if (!GenerateBill(g, bill)) {
    // No rows of the bill to copy: nothing stale may stand for it.
    document.Reset();
    return false;
  }
  // After a complete bill generation its cache digest is the bill's. The
  // generation tells bill rows made anew (another bill with the same text).
  const GeneratedDocument& billDocument = g.BillDocument;
  if (document.BillDigest && billDocument.BillDigest == document.BillDigest &&
      billDocument.BillGeneration == document.BillGeneration)
    return true;

  WriteLog("Begin " + name + " Generation");
  document.Reset();
  document.BillDigest = billDocument.BillDigest;
  document.BillGeneration = billDocument.BillGeneration;
  const bool done = GenerateOrForget(
      document, [&] { RunPipelineSteps(g, document, steps, 8); }, [] {});
  WriteLog("End " + name + " Generation");
  return done;
}

}  // namespace qv
