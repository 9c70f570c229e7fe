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
#include "model/clsPROPart.h"
#include "services/mdLog.h"

namespace qv {
namespace {

// The procedures of the estimate work on its own list.
template <void (*Pass)(GenerationEngine&, clsPROExportItemHolder&)>
void OnList(GenerationEngine& g) {
  Pass(g, g.EstimateExportItems);
}

void Duplicate(GenerationEngine& g) { DuplicateExportItemHolder(g.BillExportItems, g.EstimateExportItems); }

}  // namespace

const std::vector<PipelineStep>& EstimateGenerationSteps() {
  // Each step's procedures run in order on the estimate's own list; a step
  // without procedures only moves the progress on.
  static const std::vector<PipelineStep> steps = {
      {"Creating Estimate Model", {{"DuplicateExportItemHolder", Duplicate}}},
      {"Applying Estimate Settings",
       {{"RemoveNotesSection", OnList<RemoveNotesSection>},
        {"RemoveUnneededEstimateItems", OnList<RemoveUnneededEstimateItems>},
        {"CompleteCombinedTime",
         [](GenerationEngine& g) { CompleteCombinedTime(g, g.EstimateExportItems); }}}},
      {"Applying Summaries",
       {{"CompleteFeeEarnerGroupCombinedTimeSummaries",
         [](GenerationEngine& g) { CompleteFeeEarnerGroupCombinedTimeSummaries(g, g.EstimateExportItems); }},
        {"CompleteFeeEarnerGroupSummaries (ForCLSSchedule False)",
         [](GenerationEngine& g) { CompleteFeeEarnerGroupSummaries(g, g.EstimateExportItems, false); }},
        {"RemoveUnneededCommsReadouts",
         [](GenerationEngine& g) { RemoveUnneededCommsReadouts(g, g.EstimateExportItems); }}}},
      {"Calculating Totals",
       {{"CompleteSolicitorsSuccessFees",
         [](GenerationEngine& g) { CompleteSolicitorsSuccessFees(g, g.EstimateExportItems, true); }},
        {"CompleteSolicitorsSuccessFeeTotal", OnList<CompleteSolicitorsSuccessFeeTotal>},
        {"CompleteCounselsSuccessFeeTotals", OnList<CompleteCounselsSuccessFeeTotals>},
        {"CompleteSubTotals", [](GenerationEngine& g) { CompleteSubTotals(g, g.EstimateExportItems, true); }},
        {"CompleteVATTotals", [](GenerationEngine& g) { CompleteVATTotals(g, g.EstimateExportItems, false, true); }},
        {"CompletePartSummaryItems", [](GenerationEngine& g) { CompletePartSummaryItems(g, g.EstimateExportItems, false); }},
        {"CompleteSplitPartyTotals", OnList<CompleteSplitPartyTotals>},
        {"CompleteBillSummaryItems", OnList<CompleteBillSummaryItems>}}},
      {"Tidying Up",
       {{"RemoveBlankItems",
         [](GenerationEngine& g) { RemoveBlankItems(g, g.EstimateExportItems); }},
        {"RemoveUnneededAttendanceAndDocumentsItems", OnList<RemoveUnneededAttendanceAndDocumentsItems>},
        {"ClearBlankSections (keep text rows True)",
         [](GenerationEngine& g) { ClearBlankSections(g, g.EstimateExportItems, true); }},
        {"ClearBlankFeeEarnerGroupSections",
         [](GenerationEngine& g) { ClearBlankFeeEarnerGroupSections(g, g.EstimateExportItems); }},
        {"CompleteFeeEarnerGroupReferenceMarkers", OnList<CompleteFeeEarnerGroupReferenceMarkers>},
        {"AddCommsSpacers", OnList<AddCommsSpacers>},
        {"RemoveUnneededFeeEarnerGroupStartMarkers",
         [](GenerationEngine& g) { RemoveUnneededFeeEarnerGroupStartMarkers(g, g.EstimateExportItems); }}}},
      {"Numbering", {{"CompleteItemNumbersBill", OnList<CompleteItemNumbersBill>}}},
      {"Applying Totals", {{"UpdateTotalHoldersEstimate", UpdateTotalHoldersEstimate}}},
  };
  return steps;
}

bool GenerateEstimate(GenerationEngine& g) {
  // The progress ends at seven of eight.
  return GenerateFromBill(g, "Estimate", EstimateGenerationSteps(), g.EstimateExportItems,
                          g.LastEstimateGenerationXML, g.EstimateBillGeneration, g.EstimateTotals);
}

void RemoveUnneededEstimateItems(GenerationEngine&, clsPROExportItemHolder& list) {
  list.RemoveItemsIf([](const clsPROExportItem& row) {
    if (row.CLS) return true;
    switch (row.ItemType) {
      case itDate:
        return row.Part && !row.Part->ShowDateMarkersOnEstimateChronology();
      case itCareAndConduct:
      case itPartyAttendanceHeader:
      case itCombinedCommsReadout:
      case itFeeEarnerGroupEnhancementSummary:
      case itGeneralEnhancementSummary:
      case itPartyEnhancementReadout:
      case itInterPartesHeading:
      case itCLSHeading:
      case itSixColumnInterPartesHeader:
      case itSixColumnCLSHeader:
      case itSixColumnBookEnd:
      case itCostsOfAssessment:
      case itScheduleStart:
      case itScheduleEnd:
        return true;
      default:
        return false;
    }
  });
}

}  // namespace qv
