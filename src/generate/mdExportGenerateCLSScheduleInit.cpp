#include "generate/mdExportGenerateCleanUpPasses.h"
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"
#include "generate/mdExportGenerateEnhancementSummaries.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCompleteWorkRows.h"
#include "generate/mdExportGenerateDuplicateExportItemHolder.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "generate/mdExportGenerateNotes.h"
#include "generate/mdExportGenerateSubTotalsAndVAT.h"
#include "generate/mdExportGenerateSummaryPasses.h"
#include "model/clsPROBill.h"
#include "model/clsPROFeeEarnerGroup.h"
#include "model/clsPROPart.h"
#include "services/mdLog.h"

namespace qv {
namespace {

using Run = void (*)(GenerationEngine&);

// The procedures of the CLS schedule work on its own list.
template <void (*Pass)(GenerationEngine&, clsPROExportItemHolder&)>
void OnList(GenerationEngine& g) {
  Pass(g, g.CLSScheduleExportItems);
}

void Duplicate(GenerationEngine& g) { DuplicateExportItemHolder(g.BillExportItems, g.CLSScheduleExportItems); }

}  // namespace

const std::vector<PipelineStep>& CLSScheduleGenerationSteps() {
  // Each step's procedures run in order on the CLS schedule's own list; a step
  // without procedures only moves the progress on.
  static const std::vector<PipelineStep> steps = {
      {"Creating CLS Schedule Model", {{"DuplicateExportItemHolder", Duplicate}}},
      {"Applying CLS Schedule Settings",
       {{"RemoveNotesSection", OnList<RemoveNotesSection>},
        {"RemoveUnneededCLSScheduleItems", OnList<RemoveUnneededCLSScheduleItems>},
        {"RemoveUnneededCLSScheduleParts", OnList<RemoveUnneededCLSScheduleParts>},
        {"SwitchChronologyItemDescriptions", OnList<SwitchChronologyItemDescriptions>}}},
      {"Extracting Separated Items", {}},
      {"Completing Work Done",
       {{"CompleteAttendances", [](GenerationEngine& g) { CompleteAttendances(g, g.CLSScheduleExportItems, true); }},
        {"CompletePartyAttendances", [](GenerationEngine& g) { CompletePartyAttendances(g, g.CLSScheduleExportItems, true); }},
        {"CompleteCommsReadouts", [](GenerationEngine& g) { CompleteCommsReadouts(g, g.CLSScheduleExportItems, true); }},
        {"CompleteCombinedCommsReadouts",
         [](GenerationEngine& g) { CompleteCombinedCommsReadouts(g, g.CLSScheduleExportItems, true); }},
        {"CompleteDocumentsItems", [](GenerationEngine& g) { CompleteDocumentsItems(g, g.CLSScheduleExportItems, true); }}}},
      {"Applying Summaries",
       {{"CompleteFeeEarnerGroupSummaries (ForCLSSchedule True)",
         [](GenerationEngine& g) { CompleteFeeEarnerGroupSummaries(g, g.CLSScheduleExportItems, true); }},
        {"CompleteFeeEarnerGroupEnhancementSummaries (ForCLSSchedule True)",
         [](GenerationEngine& g) { CompleteFeeEarnerGroupEnhancementSummaries(g, g.CLSScheduleExportItems, true); }},
        {"CompleteGeneralEnhancementSummaries (ForCLSSchedule True)",
         [](GenerationEngine& g) { CompleteGeneralEnhancementSummaries(g, g.CLSScheduleExportItems, true); }},
        {"GatherPartySpecificGeneralEnhancements",
         [](GenerationEngine& g) { GatherPartySpecificGeneralEnhancements(g, g.CLSScheduleExportItems); }},
        {"RemoveUnneededCommsReadouts",
         [](GenerationEngine& g) { RemoveUnneededCommsReadouts(g, g.CLSScheduleExportItems); }},
        {"SwitchAllItemsToInterPartes", OnList<SwitchAllItemsToInterPartes>}}},
      {"Calculating Totals",
       {{"CompleteSubTotals", [](GenerationEngine& g) { CompleteSubTotals(g, g.CLSScheduleExportItems, false); }},
        {"CompleteVATTotals", [](GenerationEngine& g) { CompleteVATTotals(g, g.CLSScheduleExportItems, true, false); }},
        {"CompletePartSummaryItems", [](GenerationEngine& g) { CompletePartSummaryItems(g, g.CLSScheduleExportItems, true); }},
        {"CompleteBillSummaryItems", OnList<CompleteBillSummaryItems>}}},
      {"Tidying Up",
       {{"RemoveBlankItems",
         [](GenerationEngine& g) { RemoveBlankItems(g, g.CLSScheduleExportItems); }},
        {"RemoveUnneededAttendanceAndDocumentsItems", OnList<RemoveUnneededAttendanceAndDocumentsItems>},
        {"CompleteFeeEarnerGroupSectionStartMarkers (CLS schedule groups True)",
         [](GenerationEngine& g) { CompleteFeeEarnerGroupSectionStartMarkers(g, g.CLSScheduleExportItems, true); }},
        {"ClearBlankSections (keep text rows False)",
         [](GenerationEngine& g) { ClearBlankSections(g, g.CLSScheduleExportItems, false); }},
        {"ClearBlankFeeEarnerGroupSections",
         [](GenerationEngine& g) { ClearBlankFeeEarnerGroupSections(g, g.CLSScheduleExportItems); }},
        {"CompleteFeeEarnerGroupReferenceMarkers", OnList<CompleteFeeEarnerGroupReferenceMarkers>},
        {"AddCommsSpacers", OnList<AddCommsSpacers>},
        {"AddPartySpecificGeneralEnhancementSpacers", OnList<AddPartySpecificGeneralEnhancementSpacers>},
        {"CombineAlikeFeeEarnerGroupEnhancementSummaries (ForCLSSchedule True)",
         [](GenerationEngine& g) { CombineAlikeFeeEarnerGroupEnhancementSummaries(g, g.CLSScheduleExportItems, true); }},
        {"CombineAlikeCLSScheduleFeeEarnerGroupSections", OnList<CombineAlikeCLSScheduleFeeEarnerGroupSections>},
        {"CombineAlikeCLSScheduleFeeEarnerGroupSubTotals", OnList<CombineAlikeCLSScheduleFeeEarnerGroupSubTotals>},
        {"RemoveUnneededFeeEarnerGroupStartMarkers",
         [](GenerationEngine& g) { RemoveUnneededFeeEarnerGroupStartMarkers(g, g.CLSScheduleExportItems); }}}},
      {"Applying Totals", {{"UpdateTotalHoldersCLSSchedule", UpdateTotalHoldersCLSSchedule}}},
  };
  return steps;
}

bool GenerateCLSSchedule(GenerationEngine& g) {
  return GenerateFromBill(g, "CLS Schedule", CLSScheduleGenerationSteps(), g.CLSScheduleExportItems,
                          g.LastCLSScheduleGenerationXML, g.CLSScheduleBillGeneration, g.CLSScheduleTotals);
}

void RemoveUnneededCLSScheduleItems(GenerationEngine&, clsPROExportItemHolder& list) {
  list.RemoveItemsIf([](const clsPROExportItem& row) {
    if (row.CLS || row.SixColumnSpecific) return true;
    switch (row.ItemType) {
      case itSuccessFee:
      case itSolicitorsSuccessFee:
      case itSolicitorsSuccessFeeTotal:
      case itCounselsSuccessFee:
      case itCounselsSuccessFeeTotal:
      case itCareAndConduct:
      case itPartyAttendanceHeader:
      case itSplitPartyTotal:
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

void RemoveUnneededCLSScheduleParts(GenerationEngine&, clsPROExportItemHolder& list) {
  list.RemoveItemsIf([](const clsPROExportItem& row) { return row.Part && !row.Part->IncludeInCLSSchedule(); });
}

void SwitchChronologyItemDescriptions(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list)
    if (row->ItemType == itStepDescription && !row->CLSScheduleText.empty()) row->Text = row->CLSScheduleText;
}

void RemoveUnneededAttendanceAndDocumentsItems(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list)
    if (row->ItemType == itPartyAttendance || row->ItemType == itDocumentsItem ||
        row->ItemType == itScheduleStart || row->ItemType == itScheduleEnd)
      row->Hide = true;
}

void SwitchAllItemsToInterPartes(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list)
    if (row->ItemType != itSubTotal) row->CLS = false;
}

void CombineAlikeCLSScheduleFeeEarnerGroupSections(GenerationEngine& g, clsPROExportItemHolder& list) {
  std::shared_ptr<clsPROFeeEarnerGroup> kept;
  for (const auto& row : list) {
    if (!row->Visible()) continue;
    if (row->ItemType == itFeeEarnerGroupSectionStart) {
      auto scheduleGroup = row->FeeEarnerGroup ? g.CLSScheduleGroupOf(*row->FeeEarnerGroup) : nullptr;
      if (scheduleGroup == kept)
        row->Ignore = true;
      else
        kept = std::move(scheduleGroup);
    } else if (row->ItemType == itFeeEarnerGroupSectionEnd) {
      kept = nullptr;
    }
  }
}

void CombineAlikeCLSScheduleFeeEarnerGroupSubTotals(GenerationEngine&, clsPROExportItemHolder& list) {
  bool inSection = false;
  std::vector<clsPROExportItem*> run;
  for (const auto& row : list) {
    if (!row->Visible()) continue;
    if (row->ItemType == itFeeEarnerGroupSectionStart || row->ItemType == itFeeEarnerGroupSectionEnd) {
      MergeSubTotalRun(run);
      run.clear();
      inSection = row->ItemType == itFeeEarnerGroupSectionStart;
    } else if (row->ItemType == itSubTotal && inSection) {
      run.push_back(row.get());
    }
  }
}

void MergeSubTotalRun(const std::vector<clsPROExportItem*>& rows) {
  if (rows.empty()) return;
  Money profitCosts;
  Money vat;
  for (clsPROExportItem* row : rows) {
    profitCosts += row->ProfitCosts;
    vat += row->VAT;
  }
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) rows[i]->Ignore = true;
  rows.back()->ProfitCosts = profitCosts;
  rows.back()->VAT = vat;
}

}  // namespace qv
