#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/RowRun.h"

namespace qv {

class clsPROPart;

// The passes that take out what would print empty once the amounts are
// final: they ignore blank or unneeded rows, hide rows that must stay summed
// but unseen, and name the group section start rows. None of them moves or
// deletes a row; each walks the list from its first row to its last.

/// Hides the single communications readouts when the bill combines them,
/// else ignores the combined ones.
void RemoveUnneededCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list);
/// Ignores rows of the kinds that bear money when they have none.
void RemoveBlankItems(GenerationEngine& g, clsPROExportItemHolder& list);
/// Texts and underline of the group section start rows; on the CLS
/// schedule, those of the groups' CLS schedule groups.
void CompleteFeeEarnerGroupSectionStartMarkers(GenerationEngine& g, clsPROExportItemHolder& list,
                                               ExportDocument document);
/// Ignores every section without content. Text, date and step description
/// rows (and blank disbursements the bill includes) count as content, but
/// not on the CLS schedule.
void ClearBlankSections(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
void ClearBlankSection(GenerationEngine& g, RowRun section, bool keepTextRows);
/// Ignores the rows of every group without visible money in a group run.
void ClearBlankFeeEarnerGroupSections(GenerationEngine& g, clsPROExportItemHolder& list);
void ClearBlankFeeEarnerGroupSection(GenerationEngine& g, RowRun run);
/// Ignores every attendance type of a party that holds no attendance, with
/// its header, summaries and footer.
void ClearBlankPartyAttendanceHeaders(GenerationEngine& g, clsPROExportItemHolder& list);
void ClearBlankPartyAttendanceHeader(RowRun run);
/// Ignores the six-column headers of a block that lacks visible rows on one
/// of its sides.
void RemoveUnneeded6ColumnHeaders(GenerationEngine& g, clsPROExportItemHolder& list);
/// Ignores the rates applied row of every part without profit costs.
void RemoveUnneededRatesAppliedMarkers(GenerationEngine& g, clsPROExportItemHolder& list);
/// True when a "Profit Costs:" summary line of the part in the list is not 0.
bool PartContainsProfitCostsWork(const clsPROExportItemHolder& list, const clsPROPart* part);
/// Hides the start rows of groups that omit their name from the bill.
void RemoveUnneededFeeEarnerGroupStartMarkers(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
