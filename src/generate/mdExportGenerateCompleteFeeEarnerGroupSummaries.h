#pragma once

#include <vector>

#include "generate/GenerationEngine.h"

namespace qv {

/// Fills each group summary row with the time and profit costs of its
/// group's combined time, party attendance and documents item rows since
/// the group's previous summary row. Ignored rows do not count; hidden ones
/// do.
void CompleteFeeEarnerGroupSummaries(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);

/// Gives each combined time row its text, the combined time its party's
/// counter holds for its fee earner, and the money for that time.
void CompleteCombinedTime(GenerationEngine& g, clsPROExportItemHolder& list);

/// Sums the combined time rows, communications readouts and group summaries
/// of each group into the group's combined time row, then hides the rows
/// it summed.
void CompleteFeeEarnerGroupCombinedTimeSummaries(GenerationEngine& g, clsPROExportItemHolder& list);
void HideCombinedTimeItems(const std::vector<ExportItemPtr>& rows);

}  // namespace qv
