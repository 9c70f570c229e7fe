#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGeneratePipelineSteps.h"

namespace qv {

/// The eight steps of the CLS schedule, each working on the CLS schedule's
/// list.
const std::vector<PipelineStep>& CLSScheduleGenerationSteps();

/// Brings the bill's list up to date, then, unless the bill is unchanged
/// since the last CLS schedule, builds the CLS schedule's list from a copy
/// of it: the parts included in the CLS schedule, inter partes work only,
/// repriced at the CLS schedule groups' rates, and leaves its totals. True
/// when the list is that of the bill.
bool GenerateCLSSchedule(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Removes the rows the CLS schedule never shows: success fees, care and
/// conduct, split party totals, layout rows, CLS rows and 6 Column rows.
void RemoveUnneededCLSScheduleItems(GenerationEngine& g, clsPROExportItemHolder& list);
/// Removes the rows of parts left out of the CLS schedule.
void RemoveUnneededCLSScheduleParts(GenerationEngine& g, clsPROExportItemHolder& list);
/// Step descriptions show their CLS schedule description where there is one.
void SwitchChronologyItemDescriptions(GenerationEngine& g, clsPROExportItemHolder& list);
/// Hides party attendances, documents items and schedule markers (their
/// money stays in the group summaries that carry it).
void RemoveUnneededAttendanceAndDocumentsItems(GenerationEngine& g, clsPROExportItemHolder& list);
/// Every row but the subtotals goes to the inter partes side.
void SwitchAllItemsToInterPartes(GenerationEngine& g, clsPROExportItemHolder& list);
/// Consecutive group sections sharing a CLS schedule group become one.
void CombineAlikeCLSScheduleFeeEarnerGroupSections(GenerationEngine& g, clsPROExportItemHolder& list);
/// The subtotals of each merged group section become one.
void CombineAlikeCLSScheduleFeeEarnerGroupSubTotals(GenerationEngine& g, clsPROExportItemHolder& list);
/// The last row gets the sums of the profit costs and VAT of all; the
/// others are ignored.
void MergeSubTotalRun(const std::vector<clsPROExportItem*>& rows);

}  // namespace qv
