#include "generate/mdExportGenerateBillInit.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "generate/GenerationBill.h"
#include "generate/mdExportGenerateChronologyBill.h"
#include "generate/mdExportGenerateCleanUpPasses.h"
#include "generate/mdExportGenerateClosingSections.h"
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"
#include "generate/mdExportGenerateCompleteWorkRows.h"
#include "generate/mdExportGenerateDocumentsBill.h"
#include "generate/mdExportGenerateEnhancementSummaries.h"
#include "generate/mdExportGenerateSubTotalsAndVAT.h"
#include "generate/mdExportGenerateSuccessFeesAndCareAndConduct.h"
#include "generate/mdExportGenerateSummaryItemsBill.h"
#include "generate/mdExportGenerateSummaryPasses.h"
#include "generate/mdExportGenerateFixedRecoverableCostsBill.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "generate/mdExportGenerateNotes.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGeneratePartiesBill.h"
#include "generate/mdExportGenerateSchedules.h"
#include "generate/mdExportGenerateSeparationPasses.h"
#include "generate/mdExportGenerateSplitPartyTotals.h"
#include "model/clsPROBill.h"
#include "model/clsPROPart.h"
#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {
namespace {

// Summary item types whose running sums the footer shows.
constexpr std::size_t kProfitCostsLine = 0;
constexpr std::size_t kCounselsFeeLine = 4;
constexpr std::size_t kDisbursementsLine = 12;
constexpr std::size_t kTotalLine = 20;

TotalHolder TotalsFromSummary(const GenerationEngine& g) {
  TotalHolder t;
  t.ProfitCosts = g.BillSummaryTotals[kProfitCostsLine];
  t.Disbursements = g.BillSummaryTotals[kDisbursementsLine];
  t.CounselsFees = g.BillSummaryTotals[kCounselsFeeLine];
  t.Total = g.BillSummaryTotals[kTotalLine];
  return t;
}

// A run that cannot complete leaves no partial document that could pass for
// the bill, and nothing that the cache would serve.
void Abandon(GenerationEngine& g) {
  g.BillExportItems = clsPROExportItemHolder();
  g.ScheduleExportItems = clsPROExportItemHolder();
  g.LastBillGenerationXML.clear();
  g.InterPartesTotal = Money();
  g.BillTotals = TotalHolder();
  ResetProgress();
  WriteLog("End Bill Generation");
}

void StepCalculateInterPartesTotal(GenerationEngine& g) { CalculateInterPartesTotal(g, g.BillExportItems); }

}  // namespace

const std::vector<SectionGenerator>& BillSectionGenerators() {
  // The sections of each part, in the order they are laid out.
  static const std::vector<SectionGenerator> generators = {
      {"PartHeaderBill", PartHeaderBill},
      {"FixedRecoverableCostsBill", FixedRecoverableCostsBill},
      {"ChronologyBill", ChronologyBill},
      {"MainItemHeaderBill", MainItemHeaderBill},
      {"PartiesBill", PartiesBill},
      {"DocumentsBill", DocumentsBill},
      {"MainItemFooterBill", MainItemFooterBill},
      {"OtherDibsBill", OtherDibsBill},
      {"OtherWorkBill", OtherWorkBill},
      {"TravelAndWaitingBill", TravelAndWaitingBill},
      {"AdditionalLiabilitiesBill", AdditionalLiabilitiesBill},
      {"VATBill", VATBill},
      {"PartSummaryItemsBill", PartSummaryItemsBill},
      {"SplitPartyTotalsBill", SplitPartyTotalsBill},
  };
  return generators;
}

const std::vector<GenerationStep>& BillGenerationSteps() {
  // Every list step works on g.BillExportItems, which a step may replace
  // with a rebuilt list. Flags passed: all False but ClearBlankSections'.
  static const std::vector<GenerationStep> steps = {
      {"Completing Attendances", "CompleteAttendances",
       [](GenerationEngine& g) { CompleteAttendances(g, g.BillExportItems, false); }},
      {"Completing Disbursements", "CompleteDisbursements",
       [](GenerationEngine& g) { CompleteDisbursements(g, g.BillExportItems); }},
      {"Completing Counsel's Success Fees", "CompleteCounselsSuccessFees",
       [](GenerationEngine& g) { CompleteCounselsSuccessFees(g, g.BillExportItems); }},
      {"Completing Success Fees", "CompleteSuccessFees",
       [](GenerationEngine& g) { CompleteSuccessFees(g, g.BillExportItems); }},
      {"Completing Party Attendances", "CompletePartyAttendances",
       [](GenerationEngine& g) { CompletePartyAttendances(g, g.BillExportItems, false); }},
      {"Completing Communications", "CompleteCommsReadouts",
       [](GenerationEngine& g) { CompleteCommsReadouts(g, g.BillExportItems, false); }},
      {"Completing Combined Communications", "CompleteCombinedCommsReadouts",
       [](GenerationEngine& g) { CompleteCombinedCommsReadouts(g, g.BillExportItems, false); }},
      {"Completing Document Items", "CompleteDocumentsItems",
       [](GenerationEngine& g) { CompleteDocumentsItems(g, g.BillExportItems, false); }},
      {"Extracting Travel and Waiting", "CompleteTravelAndWaiting",
       [](GenerationEngine& g) { CompleteTravelAndWaiting(g, g.BillExportItems); }},
      {"Extracting Additional Liabilities", "CompleteAdditionalLiabilities",
       [](GenerationEngine& g) { CompleteAdditionalLiabilities(g, g.BillExportItems); }},
      {"Separating Fee Earner Groups", "SeparateFeeEarnerGroups",
       [](GenerationEngine& g) { SeparateFeeEarnerGroups(g, g.BillExportItems); }},
      {"Separating Inter Partes and CLS Items", "SeparateInterPartesAndCLSItems",
       [](GenerationEngine& g) { SeparateInterPartesAndCLSItems(g, g.BillExportItems); }},
      {"Completing Party Attendance Headers", "CompletePartyAttendanceHeaders",
       [](GenerationEngine& g) { CompletePartyAttendanceHeaders(g, g.BillExportItems); }},
      {"Separating Party Attendances", "SeparatePartyAttendanceTypes",
       [](GenerationEngine& g) { SeparatePartyAttendanceTypes(g, g.BillExportItems); }},
      {"Organising by Communication Type", "CompleteOrganiseByCommsType",
       [](GenerationEngine& g) { CompleteOrganiseByCommsType(g, g.BillExportItems); }},
      {"Removing 6 Column Specific Items", "Remove6ColumnSpecific",
       [](GenerationEngine& g) { Remove6ColumnSpecific(g, g.BillExportItems); }},
      {"Completing Fee Earner Group Summaries", "CompleteFeeEarnerGroupSummaries",
       [](GenerationEngine& g) { CompleteFeeEarnerGroupSummaries(g, g.BillExportItems, false); }},
      {"Completing Solicitor's Success Fees", "CompleteSolicitorsSuccessFees",
       [](GenerationEngine& g) { CompleteSolicitorsSuccessFees(g, g.BillExportItems, false); }},
      {"Completing Solicitor's Success Fee Total", "CompleteSolicitorsSuccessFeeTotal",
       [](GenerationEngine& g) { CompleteSolicitorsSuccessFeeTotal(g, g.BillExportItems); }},
      {"Completing Counsel's Success Fees", "CompleteCounselsSuccessFeeTotals",
       [](GenerationEngine& g) { CompleteCounselsSuccessFeeTotals(g, g.BillExportItems); }},
      {"Completing Care and Conduct", "CompleteCareAndConduct",
       [](GenerationEngine& g) { CompleteCareAndConduct(g, g.BillExportItems); }},
      {"Completing Fee Earner Enhancement Summaries", "CompleteFeeEarnerGroupEnhancementSummaries",
       [](GenerationEngine& g) { CompleteFeeEarnerGroupEnhancementSummaries(g, g.BillExportItems, false); }},
      {"Completing General Enhancement Summaries", "CompleteGeneralEnhancementSummaries",
       [](GenerationEngine& g) { CompleteGeneralEnhancementSummaries(g, g.BillExportItems, false); }},
      {"Gathering Party Specific Enhancements", "GatherPartySpecificGeneralEnhancements",
       [](GenerationEngine& g) { GatherPartySpecificGeneralEnhancements(g, g.BillExportItems); }},
      {"Removing Unneeded Communications Readouts", "RemoveUnneededCommsReadouts",
       [](GenerationEngine& g) { RemoveUnneededCommsReadouts(g, g.BillExportItems); }},
      {"Completing Subtotals", "CompleteSubTotals",
       [](GenerationEngine& g) { CompleteSubTotals(g, g.BillExportItems, false); }},
      {"Completing VAT Totals", "CompleteVATTotals",
       [](GenerationEngine& g) { CompleteVATTotals(g, g.BillExportItems, false, false); }},
      {"Completing Part Summaries", "CompletePartSummaryItems",
       [](GenerationEngine& g) { CompletePartSummaryItems(g, g.BillExportItems, false); }},
      {"Completing Split Party Summaries", "CompleteSplitPartyTotals",
       [](GenerationEngine& g) { CompleteSplitPartyTotals(g, g.BillExportItems); }},
      {"Completing Bill Summaries", "CompleteBillSummaryItems",
       [](GenerationEngine& g) { CompleteBillSummaryItems(g, g.BillExportItems); }},
      {"Calculating Inter Partes Total", "CalculateInterPartesTotal", StepCalculateInterPartesTotal},
      {"Removing Blank Items", "RemoveBlankItems",
       [](GenerationEngine& g) { RemoveBlankItems(g, g.BillExportItems); }},
      {"Completing Fee Earner Group Section Markers", "CompleteFeeEarnerGroupSectionStartMarkers",
       [](GenerationEngine& g) { CompleteFeeEarnerGroupSectionStartMarkers(g, g.BillExportItems, false); }},
      {"Clearing Blank Sections", "ClearBlankSections",
       [](GenerationEngine& g) { ClearBlankSections(g, g.BillExportItems, true); }},
      {"Clearing Blank Fee Earner Group Sections", "ClearBlankFeeEarnerGroupSections",
       [](GenerationEngine& g) { ClearBlankFeeEarnerGroupSections(g, g.BillExportItems); }},
      {"Clearing Blank Party Attendance Headers", "ClearBlankPartyAttendanceHeaders",
       [](GenerationEngine& g) { ClearBlankPartyAttendanceHeaders(g, g.BillExportItems); }},
      {"Completing Bill Schedule Markers", "CompleteBillScheduleMarkers",
       [](GenerationEngine& g) { CompleteBillScheduleMarkers(g, g.BillExportItems); }},
      {"Removing Unneeded Schedule Headers", "RemoveUnneededScheduleHeaders",
       [](GenerationEngine& g) { RemoveUnneededScheduleHeaders(g, g.BillExportItems); }},
      {"Removing Schedulised Items", "RemoveSchedulisedItems",
       [](GenerationEngine& g) { RemoveSchedulisedItems(g, g.BillExportItems); }},
      {"Completing Fee Earner Group Reference Markers", "CompleteFeeEarnerGroupReferenceMarkers",
       [](GenerationEngine& g) { CompleteFeeEarnerGroupReferenceMarkers(g, g.BillExportItems); }},
      {"Completing Enhancements Within Bill Schedule Markers", "CompleteBillScheduleMarkersEnhancementsWithin",
       [](GenerationEngine& g) { CompleteBillScheduleMarkersEnhancementsWithin(g, g.BillExportItems); }},
      {"Removing Unneeded 6 Column Headers", "RemoveUnneeded6ColumnHeaders",
       [](GenerationEngine& g) { RemoveUnneeded6ColumnHeaders(g, g.BillExportItems); }},
      {"Adding Communications Spacers", "AddCommsSpacers",
       [](GenerationEngine& g) { AddCommsSpacers(g, g.BillExportItems); }},
      {"Adding Party Specific General Enhancement Spacers", "AddPartySpecificGeneralEnhancementSpacers",
       [](GenerationEngine& g) { AddPartySpecificGeneralEnhancementSpacers(g, g.BillExportItems); }},
      {"Appending CLS and Inter Partes Headers", "AppendCLSandInterPartesHeaders",
       [](GenerationEngine& g) { AppendCLSandInterPartesHeaders(g, g.BillExportItems); }},
      {"Formatting Fee Earner Group Summaries", "SeparateFeeEarnerGroupFormatting",
       [](GenerationEngine& g) { SeparateFeeEarnerGroupFormatting(g, g.BillExportItems); }},
      {"Removing Unneeded Rates Applied Markers", "RemoveUnneededRatesAppliedMarkers",
       [](GenerationEngine& g) { RemoveUnneededRatesAppliedMarkers(g, g.BillExportItems); }},
      {"Removing Unneeded Fee Earner Group Markers", "RemoveUnneededFeeEarnerGroupStartMarkers",
       [](GenerationEngine& g) { RemoveUnneededFeeEarnerGroupStartMarkers(g, g.BillExportItems); }},
      {"Numbering", "CompleteItemNumbersBill",
       [](GenerationEngine& g) { CompleteItemNumbersBill(g, g.BillExportItems); }},
      {"Appending Note Markers", "AppendNotes",
       [](GenerationEngine& g) { AppendNotes(g, g.BillExportItems); }},
      {"Generating Notes", "NotesBill", NotesBill},
      {"Generating Schedules", "Schedules", Schedules},
      {"Applying Totals", "UpdateTotalHoldersBill", UpdateTotalHoldersBill},
  };
  return steps;
}

bool GenerateBill(GenerationEngine& g) {
  const std::shared_ptr<clsPROBill> bill = GenerationBill();
  if (!bill) return false;

  // The cache: the same bill with the same text was generated completely.
  std::string& xml = g.CurrentBillGenerationXML;
  bill->XMLNode().XmlInto(xml);
  if (bill == g.BillPtr() && !g.LastBillGenerationXML.empty() && xml == g.LastBillGenerationXML) return true;

  WriteLog("Begin Bill Generation");
  // Until this run completes, no earlier run's text may pass the test.
  g.LastBillGenerationXML.clear();
  g.BillExportItems = clsPROExportItemHolder();
  g.ScheduleExportItems = clsPROExportItemHolder();

  try {
    g.BeginBill(bill);

    // Creation phase: every part in the user's order.
    const auto& parts = g.PartsInOrder();
    const long partCount = static_cast<long>(parts.size());
    for (long i = 1; i <= partCount; ++i) {
      SetProgress(i, partCount, "Generating Bill Items", false);
      g.BeginPart(parts[static_cast<std::size_t>(i - 1)]);
      g.BillExportItems.AddItem(NewItemPartStart(g));
      for (const SectionGenerator& generator : BillSectionGenerators())
        if (generator.run) generator.run(g);
      g.BillExportItems.AddItem(NewItemPageBreak(g, nullptr));
      g.BillExportItems.AddItem(NewItemPartEnd(g));
    }
    BillSummaryItemsBill(g);

    ResetProgress();
    long progress = GetProgress();
    for (const GenerationStep& step : BillGenerationSteps()) {
      SetProgress(progress + 1, 51, step.text, false);
      if (step.run) step.run(g);
      progress = GetProgress();
    }
  } catch (const std::overflow_error&) {
    // A value of the bill beyond what the money and number types hold.
    Abandon(g);
    ShowCustomMessage("The bill could not be generated: it holds an amount, a time or a rate too large to work with.",
                      "Generation Error", MessageButtons::OK, MessageCategory::Error);
    return false;
  } catch (...) {
    Abandon(g);
    throw;
  }

  std::swap(g.LastBillGenerationXML, xml);
  ++g.BillGenerationCount;
  WriteLog("End Bill Generation");
  return true;
}

void CalculateInterPartesTotal(GenerationEngine& g, const clsPROExportItemHolder& list) {
  g.InterPartesTotal = Money();
  for (const auto& row : list)
    if (row->ItemType == itBillSummaryLine && row->SummaryItemType == static_cast<std::int32_t>(kTotalLine) &&
        !row->CLS)
      g.InterPartesTotal = row->GeneralValue;
}

void UpdateTotalHoldersBill(GenerationEngine& g) { g.BillTotals = TotalsFromSummary(g); }
void UpdateTotalHoldersCLSSchedule(GenerationEngine& g) { g.CLSScheduleTotals = TotalsFromSummary(g); }
void UpdateTotalHoldersEstimate(GenerationEngine& g) { g.EstimateTotals = TotalsFromSummary(g); }

}  // namespace qv
