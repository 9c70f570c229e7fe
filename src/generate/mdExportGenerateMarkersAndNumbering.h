#pragma once

#include <memory>

#include "generate/GenerationEngine.h"

namespace qv {

class clsPROPart;

// The passes that finish the layout of a list once its money is final:
// schedule markers, group reference markers, blank lines, side headers and
// item numbers. Each takes the list by reference and walks it once.

/// Numbers the schedules in the order they first appear and gives every
/// schedule start row "See attached Schedule <n>".
void CompleteBillScheduleMarkers(GenerationEngine& g, clsPROExportItemHolder& list);
/// Ignores the start and end rows of a schedule enclosure with nothing
/// between them (hidden rows count as something, ignored rows do not).
void RemoveUnneededScheduleHeaders(GenerationEngine& g, clsPROExportItemHolder& list);
/// Hides every row between a schedule start row and its end row.
void RemoveSchedulisedItems(GenerationEngine& g, clsPROExportItemHolder& list);
/// In a bill organised by group: drops the group placeholders of readouts
/// inside a group area, and writes " (<reference>)" in their place outside.
void CompleteFeeEarnerGroupReferenceMarkers(GenerationEngine& g, clsPROExportItemHolder& list);
/// Tells on each schedule start row of an enhanced part whether the schedule
/// holds enhanced work (" (Enhancements Within)").
void CompleteBillScheduleMarkersEnhancementsWithin(GenerationEngine& g, clsPROExportItemHolder& list);
/// A blank line before the first communications readout of a run.
void AddCommsSpacers(GenerationEngine& g, clsPROExportItemHolder& list);
/// A blank line before the first party enhancement readout of a run.
void AddPartySpecificGeneralEnhancementSpacers(GenerationEngine& g, clsPROExportItemHolder& list);
/// In 3 and 4 Column bills: labels the totals of a part holding both CLS and
/// inter partes work with the side they belong to.
void AppendCLSandInterPartesHeaders(GenerationEngine& g, clsPROExportItemHolder& list);
/// True when the part's CLS and inter partes "Total:" lines both hold money.
bool PartContainsCLSandInterPartesWork(const clsPROExportItemHolder& list, const std::shared_ptr<clsPROPart>& part);
/// In a bill organised by group: schedule markers and party attendances
/// without underline or blank line, and the group summary spacers.
void SeparateFeeEarnerGroupFormatting(GenerationEngine& g, clsPROExportItemHolder& list);
/// No blank line before a group summary that follows party attendances or a
/// schedule's end.
void AddFeeEarnerSummarySpacers(GenerationEngine& g, clsPROExportItemHolder& list);
/// With a page per group on schedules: a page break before every visible
/// group section of a group area but the first. May replace the list.
void AddScheduleFeeEarnerGroupPageBreaks(GenerationEngine& g, clsPROExportItemHolder& list);
/// Numbers the visible rows of the kinds the bill's subtotal setting counts,
/// through the whole list.
void CompleteItemNumbersBill(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
