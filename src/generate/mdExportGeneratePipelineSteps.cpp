#include "generate/mdExportGeneratePipelineSteps.h"

#include <stdexcept>

#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdReportValueTooLarge.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {

bool RunClonePipeline(GenerationEngine& g, const std::vector<PipelineStep>& steps, long maxProgress,
                      clsPROExportItemHolder& list, std::string& cacheText, TotalHolder& totals) {
  ResetProgress();
  try {
    for (const PipelineStep& step : steps) {
      SetProgress(GetProgress() + 1, maxProgress, step.text, false);
      for (const SectionGenerator& procedure : step.procedures)
        if (procedure.run) procedure.run(g);
    }
  } catch (const std::overflow_error&) {
    list = clsPROExportItemHolder();
    cacheText.clear();
    totals = TotalHolder();
    ResetProgress();
    ReportValueTooLarge();
    return false;
  } catch (...) {
    list = clsPROExportItemHolder();
    cacheText.clear();
    totals = TotalHolder();
    throw;
  }
  return true;
}

bool GenerateFromBill(GenerationEngine& g, const std::string& name, const std::vector<PipelineStep>& steps,
                      clsPROExportItemHolder& list, std::string& cacheText, unsigned long& billGeneration,
                      TotalHolder& totals) {
  if (!GenerateBill(g)) {
    // No list of the current bill to copy: nothing stale may stand for it.
    list = clsPROExportItemHolder();
    cacheText.clear();
    totals = TotalHolder();
    return false;
  }
  // After a complete bill generation its cache text is the bill's text. The
  // count tells a bill list made anew (another bill with the same text).
  if (!cacheText.empty() && g.LastBillGenerationXML == cacheText && g.BillGenerationCount == billGeneration)
    return true;

  WriteLog("Begin " + name + " Generation");
  cacheText = g.LastBillGenerationXML;
  billGeneration = g.BillGenerationCount;
  list = clsPROExportItemHolder();
  const bool done = RunClonePipeline(g, steps, 8, list, cacheText, totals);
  WriteLog("End " + name + " Generation");
  return done;
}

}  // namespace qv
