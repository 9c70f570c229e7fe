#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"

namespace qv {

/// One step of the CLS schedule or estimate pipeline: the progress text it
/// shows and its procedures in order (a procedure not built yet has no
/// function and does nothing).
struct PipelineStep {
  const char* text;
  std::vector<SectionGenerator> procedures;
};

/// Runs the steps of a pipeline that clones the bill's list: resets the
/// progress, then shows each step as one more of maxProgress and runs its
/// procedures. A run that cannot complete (an amount too large for the money
/// type) empties the list, clears the cache text and zeroes the totals, shows
/// a message and answers false.
bool RunClonePipeline(GenerationEngine& g, const std::vector<PipelineStep>& steps, long maxProgress,
                      clsPROExportItemHolder& list, std::string& cacheText, TotalHolder& totals);

/// Brings a list made from the bill's up to date: generates the bill first
/// (emptying the list, its cache text and totals when that fails), does
/// nothing when the list was made from this very bill list, and otherwise
/// runs the pipeline between its "Begin …"/"End … Generation" log lines.
bool GenerateFromBill(GenerationEngine& g, const std::string& name, const std::vector<PipelineStep>& steps,
                      clsPROExportItemHolder& list, std::string& cacheText, unsigned long& billGeneration,
                      TotalHolder& totals);

}  // namespace qv
