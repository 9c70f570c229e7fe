#include "generate/mdExportGeneratePipelineSteps.h"

#include <stdexcept>

#include "services/mdCustomMessages.h"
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
    ShowCustomMessage("The bill could not be generated: it holds an amount, a time or a rate too large to work with.",
                      "Generation Error", MessageButtons::OK, MessageCategory::Error);
    return false;
  } catch (...) {
    list = clsPROExportItemHolder();
    cacheText.clear();
    totals = TotalHolder();
    throw;
  }
  return true;
}

}  // namespace qv
