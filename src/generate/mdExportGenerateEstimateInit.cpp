/*
 * Makes the estimate by running a fixed table of passes over a list of rows taken from the bill.
 * GenerateEstimate gives that table and the estimate's document to GenerateFromBill. Each pass
 * finds the rows as the earlier ones left them, so the table's order is part of the result.
 * RemoveUnneededEstimateItems is one of the early passes and drops rows before the summaries and
 * totals are worked out.
 */
#include "generate/mdExportGenerateCleanUpPasses.h"
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"
#include "generate/mdExportGenerateEstimateInit.h"

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateDuplicateExportItemHolder.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "generate/mdExportGenerateNotes.h"
#include "generate/mdExportGenerateSplitPartyTotals.h"
#include "generate/mdExportGenerateSubTotalsAndVAT.h"
#include "generate/mdExportGenerateSuccessFeesAndCareAndConduct.h"
#include "generate/mdExportGenerateSummaryPasses.h"
#include "model/entities/clsPROPart.h"
#include "services/mdLog.h"

namespace qv {

// The copy comes first because the later passes change the rows they are given. Unwanted rows go
// before anything is summed, and numbering waits until tidying has removed rows, so that no number
// is spent on a row that then disappears. The first string of each pair is only a label and need
// not match its function, as with DuplicateExportItemHolder and DuplicateBillExportItems.
const std::vector<PipelineStep>& EstimateGenerationSteps() {
  // Each step's procedures run in order on the estimate's own document; a step
  // without procedures only moves the progress on.
  static const std::vector<PipelineStep> steps = {
      {"Creating Estimate Model", {{"DuplicateExportItemHolder", DuplicateBillExportItems}}},
      {"Applying Estimate Settings",
       {{"RemoveNotesSection", RemoveNotesSection},
        {"RemoveUnneededEstimateItems", RemoveUnneededEstimateItems},
        {"CompleteCombinedTime", CompleteCombinedTime}}},
      {"Applying Summaries",
       {{"CompleteFeeEarnerGroupCombinedTimeSummaries", CompleteFeeEarnerGroupCombinedTimeSummaries},
        {"CompleteFeeEarnerGroupSummaries", CompleteFeeEarnerGroupSummaries},
        {"RemoveUnneededCommsReadouts", RemoveUnneededCommsReadouts}}},
      {"Calculating Totals",
       {{"CompleteSolicitorsSuccessFees", CompleteSolicitorsSuccessFees},
        {"CompleteSolicitorsSuccessFeeTotal", CompleteSolicitorsSuccessFeeTotal},
        {"CompleteCounselsSuccessFeeTotals", CompleteCounselsSuccessFeeTotals},
        {"CompleteSubTotals", CompleteSubTotals},
        {"CompleteVATTotals", CompleteVATTotals},
        {"CompletePartSummaryItems", CompletePartSummaryItems},
        {"CompleteSplitPartyTotals", CompleteSplitPartyTotals},
        {"CompleteBillSummaryItems", CompleteBillSummaryItems}}},
      {"Tidying Up",
       {{"RemoveBlankItems", RemoveBlankItems},
        {"RemoveUnneededAttendanceAndDocumentsItems", RemoveUnneededAttendanceAndDocumentsItems},
        {"ClearBlankSections", ClearBlankSections},
        {"ClearBlankFeeEarnerGroupSections", ClearBlankFeeEarnerGroupSections},
        {"CompleteFeeEarnerGroupReferenceMarkers", CompleteFeeEarnerGroupReferenceMarkers},
        {"AddCommsSpacers", AddCommsSpacers},
        {"RemoveUnneededFeeEarnerGroupStartMarkers", RemoveUnneededFeeEarnerGroupStartMarkers}}},
      {"Numbering", {{"CompleteItemNumbersBill", CompleteItemNumbersBill}}},
      {"Applying Totals", {{"UpdateTotalHoldersEstimate", UpdateTotalHolders}}},
  };
  // The static table is built on the first call and lives until the program ends, so callers may
  // keep the reference.
  return steps;
}

bool GenerateEstimate(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  // The progress ends at seven of eight.
  return GenerateFromBill(g, bill, "Estimate", EstimateGenerationSteps(), g.EstimateDocument);
}

void RemoveUnneededEstimateItems(GenerationEngine&, clsPROExportItemHolder& list) {
  // A row is removed when the test returns true. CLS is checked before the type, so a CLS row goes
  // whatever its kind. Part is tested before it is used: a date row without a part stays, while
  // one whose part hides its dates goes.
  list.RemoveItemsIf([](const clsPROExportItem& row) {
    if (row.CLS || TraitsOf(row.ItemType).IsOffEstimate()) return true;
    return row.ItemType == itDate && row.Part && !row.Part->ShowDateMarkersOnEstimateChronology();
  });
}

}  // namespace qv
