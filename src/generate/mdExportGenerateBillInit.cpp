/*
 * Builds the bill's export list and keeps it for as long as the bill's text stays the same.
 * GenerateBill first tests a cache held in the document, then lays out rows part by part with the
 * section generators, adds the bill summary rows and runs the pipeline steps over the list. The
 * two tables fix the order of both phases: generators append rows, and steps complete, rearrange,
 * flag or remove them. The digest is stored last, so only a completed run can satisfy a later
 * cache test.
 */
#include "generate/mdExportGenerateBillInit.h"

#include <string>
#include <utility>

#include "generate/mdExportGenerateChronologyBill.h"
#include "model/document/TextDigest.h"
#include "model/document/XmlDocument.h"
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
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {
// Table order is layout order, because the generators add their rows to the same list one after
// another. The parties and documents sections must stay between MainItemHeaderBill and
// MainItemFooterBill. The vector is a function static, built on the first call and shared by later
// ones, so the returned reference stays valid.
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

// The order carries dependencies between steps. RemoveBlankItems ignores rows without money, so it
// must follow the steps that fill amounts in. RemoveUnneeded6ColumnHeaders counts visible rows, so
// it follows the steps that clear blank sections and schedulised items.
// RemoveUnneededRatesAppliedMarkers reads the part summary lines that CompletePartSummaryItems
// completes. Numbering comes after the removing and clearing steps, when these have settled which
// rows stay.
const std::vector<PipelineStep>& BillGenerationSteps() {
  // Every step works on the bill's document, whose list a step may replace
  // with a rebuilt one.
  static const std::vector<PipelineStep> steps = {
      {"Completing Attendances", {{"CompleteAttendances", CompleteAttendances}}},
      {"Completing Disbursements", {{"CompleteDisbursements", CompleteDisbursements}}},
      {"Completing Counsel's Success Fees", {{"CompleteCounselsSuccessFees", CompleteCounselsSuccessFees}}},
      {"Completing Success Fees", {{"CompleteSuccessFees", CompleteSuccessFees}}},
      {"Completing Party Attendances", {{"CompletePartyAttendances", CompletePartyAttendances}}},
      {"Completing Communications", {{"CompleteCommsReadouts", CompleteCommsReadouts}}},
      {"Completing Combined Communications", {{"CompleteCombinedCommsReadouts", CompleteCombinedCommsReadouts}}},
      {"Completing Document Items", {{"CompleteDocumentsItems", CompleteDocumentsItems}}},
      {"Extracting Travel and Waiting", {{"CompleteTravelAndWaiting", CompleteTravelAndWaiting}}},
      {"Extracting Additional Liabilities", {{"CompleteAdditionalLiabilities", CompleteAdditionalLiabilities}}},
      {"Separating Fee Earner Groups", {{"SeparateFeeEarnerGroups", SeparateFeeEarnerGroups}}},
      {"Separating Inter Partes and CLS Items", {{"SeparateInterPartesAndCLSItems", SeparateInterPartesAndCLSItems}}},
      {"Completing Party Attendance Headers", {{"CompletePartyAttendanceHeaders", CompletePartyAttendanceHeaders}}},
      {"Separating Party Attendances", {{"SeparatePartyAttendanceTypes", SeparatePartyAttendanceTypes}}},
      {"Organising by Communication Type", {{"CompleteOrganiseByCommsType", CompleteOrganiseByCommsType}}},
      {"Removing 6 Column Specific Items", {{"Remove6ColumnSpecific", Remove6ColumnSpecific}}},
      {"Completing Fee Earner Group Summaries", {{"CompleteFeeEarnerGroupSummaries", CompleteFeeEarnerGroupSummaries}}},
      {"Completing Solicitor's Success Fees", {{"CompleteSolicitorsSuccessFees", CompleteSolicitorsSuccessFees}}},
      {"Completing Solicitor's Success Fee Total",
       {{"CompleteSolicitorsSuccessFeeTotal", CompleteSolicitorsSuccessFeeTotal}}},
      {"Completing Counsel's Success Fees", {{"CompleteCounselsSuccessFeeTotals", CompleteCounselsSuccessFeeTotals}}},
      {"Completing Care and Conduct", {{"CompleteCareAndConduct", CompleteCareAndConduct}}},
      {"Completing Fee Earner Enhancement Summaries",
       {{"CompleteFeeEarnerGroupEnhancementSummaries", CompleteFeeEarnerGroupEnhancementSummaries}}},
      {"Completing General Enhancement Summaries",
       {{"CompleteGeneralEnhancementSummaries", CompleteGeneralEnhancementSummaries}}},
      {"Gathering Party Specific Enhancements",
       {{"GatherPartySpecificGeneralEnhancements", GatherPartySpecificGeneralEnhancements}}},
      {"Removing Unneeded Communications Readouts", {{"RemoveUnneededCommsReadouts", RemoveUnneededCommsReadouts}}},
      {"Completing Subtotals", {{"CompleteSubTotals", CompleteSubTotals}}},
      {"Completing VAT Totals", {{"CompleteVATTotals", CompleteVATTotals}}},
      {"Completing Part Summaries", {{"CompletePartSummaryItems", CompletePartSummaryItems}}},
      {"Completing Split Party Summaries", {{"CompleteSplitPartyTotals", CompleteSplitPartyTotals}}},
      {"Completing Bill Summaries", {{"CompleteBillSummaryItems", CompleteBillSummaryItems}}},
      {"Calculating Inter Partes Total", {{"CalculateInterPartesTotal", CalculateInterPartesTotal}}},
      {"Removing Blank Items", {{"RemoveBlankItems", RemoveBlankItems}}},
      {"Completing Fee Earner Group Section Markers",
       {{"CompleteFeeEarnerGroupSectionStartMarkers", CompleteFeeEarnerGroupSectionStartMarkers}}},
      {"Clearing Blank Sections", {{"ClearBlankSections", ClearBlankSections}}},
      {"Clearing Blank Fee Earner Group Sections",
       {{"ClearBlankFeeEarnerGroupSections", ClearBlankFeeEarnerGroupSections}}},
      {"Clearing Blank Party Attendance Headers",
       {{"ClearBlankPartyAttendanceHeaders", ClearBlankPartyAttendanceHeaders}}},
      {"Completing Bill Schedule Markers", {{"CompleteBillScheduleMarkers", CompleteBillScheduleMarkers}}},
      {"Removing Unneeded Schedule Headers", {{"RemoveUnneededScheduleHeaders", RemoveUnneededScheduleHeaders}}},
      {"Removing Schedulised Items", {{"RemoveSchedulisedItems", RemoveSchedulisedItems}}},
      {"Completing Fee Earner Group Reference Markers",
       {{"CompleteFeeEarnerGroupReferenceMarkers", CompleteFeeEarnerGroupReferenceMarkers}}},
      {"Completing Enhancements Within Bill Schedule Markers",
       {{"CompleteBillScheduleMarkersEnhancementsWithin", CompleteBillScheduleMarkersEnhancementsWithin}}},
      {"Removing Unneeded 6 Column Headers", {{"RemoveUnneeded6ColumnHeaders", RemoveUnneeded6ColumnHeaders}}},
      {"Adding Communications Spacers", {{"AddCommsSpacers", AddCommsSpacers}}},
      {"Adding Party Specific General Enhancement Spacers",
       {{"AddPartySpecificGeneralEnhancementSpacers", AddPartySpecificGeneralEnhancementSpacers}}},
      {"Appending CLS and Inter Partes Headers", {{"AppendCLSandInterPartesHeaders", AppendCLSandInterPartesHeaders}}},
      {"Formatting Fee Earner Group Summaries",
       {{"SeparateFeeEarnerGroupFormatting", SeparateFeeEarnerGroupFormatting}}},
      {"Removing Unneeded Rates Applied Markers",
       {{"RemoveUnneededRatesAppliedMarkers", RemoveUnneededRatesAppliedMarkers}}},
      {"Removing Unneeded Fee Earner Group Markers",
       {{"RemoveUnneededFeeEarnerGroupStartMarkers", RemoveUnneededFeeEarnerGroupStartMarkers}}},
      {"Numbering", {{"CompleteItemNumbersBill", CompleteItemNumbersBill}}},
      {"Appending Note Markers", {{"AppendNotes", AppendNotes}}},
      {"Generating Notes", {{"NotesBill", NotesBill}}},
      {"Generating Schedules", {{"Schedules", Schedules}}},
      {"Applying Totals", {{"UpdateTotalHoldersBill", UpdateTotalHolders}}},
  };
  return steps;
}

// True is reached in three ways: the write counter shows that nothing has changed, the digest
// shows that the text is the same, or a full run completes. Each test costs more than the one
// before it, so keep them in this order. A null bill or a failed run gives false.
bool GenerateBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  if (!bill) return false;
  // The engine keeps its documents per bill, so the bill is taken up before BillDocument is read;
  // otherwise the cache test could look at the state of another bill.
  g.TakeUpBill(bill);
  GeneratedDocument& document = g.BillDocument;

  // The cache: this bill, with the same text, was generated completely.
  // Nothing written to any document since the text was digested from this
  // bill's document: the text is the same without writing it out again.
  const std::uint64_t writes = XmlWriteCount();
  // The write counter has been read by now, before the digest is taken and the run starts. A write
  // made after that leaves the stored count behind the current one, and the next call falls back
  // to comparing digests.
  const XmlDocumentPtr& billDocument = bill->XMLNode().Document();
  // The null test on billDocument matters: a weak reference whose document has gone locks to null,
  // and two nulls would otherwise compare equal.
  if (document.BillDigest && billDocument && document.BillDigestWrites == writes &&
      document.BillDigestDocument.lock() == billDocument)
    return true;
  // The counter covers writes to any document, so a change elsewhere also leads here. If 10 was
  // stored and a write to another document makes it 11, the quick test fails but the digest still
  // matches; 11 is then stored, and the next call passes the quick test if nothing more is
  // written.
  const TextDigest digest = TextDigest::OfElement(bill->XMLNode());
  if (document.BillDigest == digest) {
    // The document is stored along with the counter, because the same text may now sit in a
    // different document object.
    document.BillDigestDocument = billDocument;
    document.BillDigestWrites = writes;
    return true;
  }

  WriteLog("Begin Bill Generation");
  // Until this run completes, no earlier run's text may pass the test.
  document.Reset();

  // Both phases run inside GenerateOrForget, so a failure in either does not leave a half-built
  // list behind.
  const bool done = GenerateOrForget(
      document,
      [&] {
        g.BeginBill(bill);

        // Creation phase: every part in the user's order.
        const auto& parts = g.PartsInOrder();
        // Progress counts from 1 and the vector from 0: with three parts, i runs through 1, 2, 3
        // and reads elements 0, 1, 2. A bill without parts skips the loop but still goes through
        // the bill summary and the pipeline steps.
        const long partCount = static_cast<long>(parts.size());
        for (long i = 1; i <= partCount; ++i) {
          SetProgress(i, partCount, "Generating Bill Items", false);
          // BeginPart comes before the part's first row, because the generators receive only the
          // engine and must find the part there, as ChronologyBill does with
          // CurrentGenerationPart.
          g.BeginPart(parts[static_cast<std::size_t>(i - 1)]);
          document.Items.AddItem(NewItemPartStart(g));
          for (const SectionGenerator& generator : BillSectionGenerators())
            if (generator.run) generator.run(g);
          // The page break is added before the part's end row, so it lies inside the part.
          document.Items.AddItem(NewItemPageBreak(g, nullptr));
          document.Items.AddItem(NewItemPartEnd(g));
        }
        // Called once after the loop, so the bill's summary rows follow those of the last part.
        BillSummaryItemsBill(g);

        RunPipelineSteps(g, document, BillGenerationSteps(), 51);
      },
      [] { WriteLog("End Bill Generation"); });
  // Returning before the digest is stored keeps the next call from taking the empty lists of a
  // failed run for a finished bill.
  if (!done) return false;

  document.BillDigest = digest;
  document.BillDigestDocument = billDocument;
  document.BillDigestWrites = writes;
  // A completed run takes a new number, while a return from the cache leaves the number alone, so
  // it tells a rebuilt list from one that was kept.
  document.BillGeneration = ++g.BillGenerationCount;
  WriteLog("End Bill Generation");
  return true;
}

// A later match overwrites an earlier one and nothing is added up: inter partes total rows of 100
// and then 250 leave 250. The step must follow CompleteBillSummaryItems, which completes the lines
// read here.
void CalculateInterPartesTotal(GenerationEngine&, GeneratedDocument& document) {
  document.InterPartesTotal = Money();
  for (const auto& row : document.Items.OfKind(itBillSummaryLine))
    if (row->SummaryItemType == stTotal && !row->CLS)
      document.InterPartesTotal = row->GeneralValue;
}

}  // namespace qv
