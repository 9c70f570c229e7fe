#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/RowRun.h"
#include "model/entities/clsPROEnhancementCounter.h"

namespace qv {

// The passes that turn enhancements into money: the fee earner groups'
// enhancement rates and the parts' general enhancements linked to work.
// Each walks the list once and adds no row. Rows of parts that are not
// enhanced are neither counted nor filled; ignored rows are skipped, hidden
// ones count.

/// Fills each group enhancement row with its group's rate of the group's
/// work since the group's previous enhancement row.
void CompleteFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                ExportDocument document);

/// The running totals of each enhancement, by its unique ID, for one walk.
using EnhancementCounterMap = std::unordered_map<std::string, clsPROEnhancementCounter>;
/// A new counter for every enhancement of every part of the bill.
EnhancementCounterMap CreateEnhancementCounters(const GenerationEngine& g);
/// The counter of an enhancement; none when the map holds none.
clsPROEnhancementCounter* EnhancementCounterByUniqueID(EnhancementCounterMap& counters, std::string_view uniqueID);

/// Fills the general enhancement rows and the party enhancement carriers
/// with their enhancement's rate of the linked work since the previous row
/// of the same enhancement and side (or group).
void CompleteGeneralEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);

/// Adds each party's carriers into its enhancement readouts and ignores the
/// carriers.
void GatherPartySpecificGeneralEnhancements(GenerationEngine& g, clsPROExportItemHolder& list);

/// In each section, merges the visible, combinable group enhancement rows
/// of one group into the last of them.
void CombineAlikeFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                    ExportDocument document);
void CombineSectionEnhancementSummaries(GenerationEngine& g, RowRun section, bool forCLSSchedule);

}  // namespace qv
