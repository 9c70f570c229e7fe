#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGeneratePipelineSteps.h"

namespace qv {

/// The seven steps of the estimate, each working on the estimate's list.
const std::vector<PipelineStep>& EstimateGenerationSteps();

/// Brings the bill's list up to date, then, unless the bill is unchanged
/// since the last estimate, builds the estimate's list from a copy of it:
/// inter partes work with combined time, its totals worked out again and
/// its rows numbered afresh, and leaves its totals. True when the list is
/// that of the bill.
bool GenerateEstimate(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Removes the rows the estimate never shows: care and conduct,
/// enhancements, combined communications, CLS rows, layout rows, and the
/// dates of parts that hide them on the estimate.
void RemoveUnneededEstimateItems(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
