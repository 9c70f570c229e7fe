/*
 * Derives the CLS schedule from the bill's list instead of laying it out afresh. The bill's rows
 * are copied into the schedule's own document, rows that do not belong there are removed, and many
 * of the bill's own completion passes then run again on what is left. Last come the tidying
 * passes, which hide detail rows and merge neighbouring fee earner group sections that share a
 * schedule group. The passes hand results to each other only through the rows and their flags, so
 * the step table's order matters.
 */
#include "generate/mdExportGenerateCleanUpPasses.h"
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"
#include "generate/mdExportGenerateEnhancementSummaries.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"

#include "generate/ExportItemTypes.h"
#include "generate/PartFlagReader.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCompleteWorkRows.h"
#include "generate/mdExportGenerateDuplicateExportItemHolder.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "generate/mdExportGenerateNotes.h"
#include "generate/mdExportGenerateSubTotalsAndVAT.h"
#include "generate/mdExportGenerateSummaryPasses.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "services/mdLog.h"

namespace qv {

// The copy must come first, as the later procedures change the list they are given. Rows are
// removed before work and totals are completed, so that the amounts are built from the remaining
// rows only. In the tidying step, sections are combined before their subtotals, and
// RemoveUnneededFeeEarnerGroupStartMarkers comes last because both combining passes skip start
// markers that are no longer visible.
const std::vector<PipelineStep>& CLSScheduleGenerationSteps() {
  // Each step's procedures run in order on the CLS schedule's own document; a
  // step without procedures only moves the progress on.
  static const std::vector<PipelineStep> steps = {
      {"Creating CLS Schedule Model", {{"DuplicateExportItemHolder", DuplicateBillExportItems}}},
      {"Applying CLS Schedule Settings",
       {{"RemoveNotesSection", RemoveNotesSection},
        {"RemoveUnneededCLSScheduleItems", RemoveUnneededCLSScheduleItems},
        {"RemoveUnneededCLSScheduleParts", RemoveUnneededCLSScheduleParts},
        {"SwitchChronologyItemDescriptions", SwitchChronologyItemDescriptions}}},
      {"Extracting Separated Items", {}},
      {"Completing Work Done",
       {{"CompleteAttendances", CompleteAttendances},
        {"CompletePartyAttendances", CompletePartyAttendances},
        {"CompleteCommsReadouts", CompleteCommsReadouts},
        {"CompleteCombinedCommsReadouts", CompleteCombinedCommsReadouts},
        {"CompleteDocumentsItems", CompleteDocumentsItems}}},
      {"Applying Summaries",
       {{"CompleteFeeEarnerGroupSummaries", CompleteFeeEarnerGroupSummaries},
        {"CompleteFeeEarnerGroupEnhancementSummaries", CompleteFeeEarnerGroupEnhancementSummaries},
        {"CompleteGeneralEnhancementSummaries", CompleteGeneralEnhancementSummaries},
        {"GatherPartySpecificGeneralEnhancements", GatherPartySpecificGeneralEnhancements},
        {"RemoveUnneededCommsReadouts", RemoveUnneededCommsReadouts},
        {"SwitchAllItemsToInterPartes", SwitchAllItemsToInterPartes}}},
      {"Calculating Totals",
       {{"CompleteSubTotals", CompleteSubTotals},
        {"CompleteVATTotals", CompleteVATTotals},
        {"CompletePartSummaryItems", CompletePartSummaryItems},
        {"CompleteBillSummaryItems", CompleteBillSummaryItems}}},
      {"Tidying Up",
       {{"RemoveBlankItems", RemoveBlankItems},
        {"RemoveUnneededAttendanceAndDocumentsItems", RemoveUnneededAttendanceAndDocumentsItems},
        {"CompleteFeeEarnerGroupSectionStartMarkers", CompleteFeeEarnerGroupSectionStartMarkers},
        {"ClearBlankSections", ClearBlankSections},
        {"ClearBlankFeeEarnerGroupSections", ClearBlankFeeEarnerGroupSections},
        {"CompleteFeeEarnerGroupReferenceMarkers", CompleteFeeEarnerGroupReferenceMarkers},
        {"AddCommsSpacers", AddCommsSpacers},
        {"AddPartySpecificGeneralEnhancementSpacers", AddPartySpecificGeneralEnhancementSpacers},
        {"CombineAlikeFeeEarnerGroupEnhancementSummaries", CombineAlikeFeeEarnerGroupEnhancementSummaries},
        {"CombineAlikeCLSScheduleFeeEarnerGroupSections", CombineAlikeCLSScheduleFeeEarnerGroupSections},
        {"CombineAlikeCLSScheduleFeeEarnerGroupSubTotals", CombineAlikeCLSScheduleFeeEarnerGroupSubTotals},
        {"RemoveUnneededFeeEarnerGroupStartMarkers", RemoveUnneededFeeEarnerGroupStartMarkers}}},
      {"Applying Totals", {{"UpdateTotalHoldersCLSSchedule", UpdateTotalHolders}}},
  };
  return steps;
}

// Only the label, the step table and the target document are particular to this schedule;
// GenerateFromBill does the rest. A change to what the schedule contains therefore belongs in the
// table or its passes.
bool GenerateCLSSchedule(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  return GenerateFromBill(g, bill, "CLS Schedule", CLSScheduleGenerationSteps(), g.CLSScheduleDocument);
}

// One reason is enough to remove a row. Rows are taken out of the list here, not just flagged, so
// later passes cannot count them.
void RemoveUnneededCLSScheduleItems(GenerationEngine&, clsPROExportItemHolder& list) {
  list.RemoveItemsIf([](const clsPROExportItem& row) {
    return row.CLS || row.SixColumnSpecific || TraitsOf(row.ItemType).IsOffCLSSchedule();
  });
}

void RemoveUnneededCLSScheduleParts(GenerationEngine&, clsPROExportItemHolder& list) {
  // The part's flag is inverted, so the reader answers true for the rows that are to go.
  PartFlagReader excluded([](const clsPROPart& part) { return !part.IncludeInCLSSchedule(); });
  list.RemoveItemsIf([&excluded](const clsPROExportItem& row) { return excluded.Of(row.Part.get()); });
}

// ChronologyBill hands over both descriptions when it creates the row, so the replacement text is
// already there and the step need not be looked up.
void SwitchChronologyItemDescriptions(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list.Walk())
    if (row->ItemType == itStepDescription && !row->CLSScheduleText.empty()) row->Text = row->CLSScheduleText;
}

// Runs after the totals are calculated and before ClearBlankSections. That pass looks for visible
// money, so a section survives through its remaining visible rows and not through the ones hidden
// here.
void RemoveUnneededAttendanceAndDocumentsItems(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list.Walk())
    if (row->ItemType == itPartyAttendance || row->ItemType == itDocumentsItem ||
        row->ItemType == itScheduleStart || row->ItemType == itScheduleEnd)
      row->Hide = true;
}

// Placed before the totals step, so the passes there find these rows on the inter partes side.
void SwitchAllItemsToInterPartes(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list.Walk())
    if (row->ItemType != itSubTotal) row->CLS = false;
}

// Remembers the schedule group of the last visible start marker and ignores following starts with
// the same group, until an end marker. Starts for groups X, X, Y keep the first X and the Y.
void CombineAlikeCLSScheduleFeeEarnerGroupSections(GenerationEngine& g, clsPROExportItemHolder& list) {
  std::shared_ptr<clsPROFeeEarnerGroup> kept;
  for (const auto& row : list.Walk()) {
    if (!row->Visible()) continue;
    if (row->ItemType == itFeeEarnerGroupSectionStart) {
      auto scheduleGroup = row->FeeEarnerGroup ? g.CLSScheduleGroupOf(*row->FeeEarnerGroup) : nullptr;
      // Pointers are compared, and null equals null: a start without a schedule group is ignored
      // too when no group is being kept.
      if (scheduleGroup == kept)
        row->Ignore = true;
      else
        kept = std::move(scheduleGroup);
    } else if (row->ItemType == itFeeEarnerGroupSectionEnd) {
      // Forgetting the group here keeps sections on either side of an end marker apart, even when
      // they share a group.
      kept = nullptr;
    }
  }
}

// Collects the visible subtotals after a start marker and merges them at the next visible marker.
// Start markers ignored by CombineAlikeCLSScheduleFeeEarnerGroupSections are skipped, which is
// what lets one run span the sections merged there.
void CombineAlikeCLSScheduleFeeEarnerGroupSubTotals(GenerationEngine&, clsPROExportItemHolder& list) {
  bool inSection = false;
  std::vector<clsPROExportItem*> run;
  for (const auto& row : list.Walk()) {
    if (!row->Visible()) continue;
    if (row->ItemType == itFeeEarnerGroupSectionStart || row->ItemType == itFeeEarnerGroupSectionEnd) {
      MergeSubTotalRun(run);
      run.clear();
      // Subtotals that follow an end marker lie outside any group section and are left as they
      // are.
      inSection = row->ItemType == itFeeEarnerGroupSectionStart;
    } else if (row->ItemType == itSubTotal && inSection) {
      run.push_back(row.get());
    }
  }
}

void MergeSubTotalRun(const std::vector<clsPROExportItem*>& rows) {
  // Needed because back() on an empty vector is undefined.
  if (rows.empty()) return;
  Money profitCosts;
  Money vat;
  for (clsPROExportItem* row : rows) {
    profitCosts += row->ProfitCosts;
    vat += row->VAT;
  }
  // Stops short of the last row, which carries the sums. Profit costs of 100 and 50 with VAT of 20
  // and 10 leave the first row ignored and the last with 150 and 30; a single row keeps its own
  // amounts.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) rows[i]->Ignore = true;
  rows.back()->ProfitCosts = profitCosts;
  rows.back()->VAT = vat;
}

}  // namespace qv
