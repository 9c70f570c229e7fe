/*
 * Lays out three sections of the current part by appending rows to the bill document, each framed
 * by a section start and end row. The order of the calls is the order in the list, and it matters:
 * a group summary is later filled from the rows that stand before it, so items must be added ahead
 * of their summaries. The section builders add nothing when no part is set, but the item functions
 * below them use the part unchecked and need one.
 */
#include "generate/mdExportGenerateDocumentsBill.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateChronologyBill.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

constexpr const char* kDocumentsHeading = "Work done on Documents";

}  // namespace

void DocumentsBill(GenerationEngine& g) {
  const auto& part = g.CurrentGenerationPart;
  if (!part) return;
  auto& list = g.BillDocument.Items;
  const bool groupSubTotals = g.Bill().SubTotalByFeeEarnerGroup();
  const bool schedule = part->ScheduleOfDocuments();
  // For a part with OrderID 2 this is "Part 2 Documents". The start and end markers must be given
  // the same text.
  const std::string scheduleID = "Part " + std::to_string(part->OrderID()) + " Documents";

  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemJumpLink(g, "Documents", true));
  list.AddItem(NewItemHeading(g, kDocumentsHeading));
  SixColumnHeaders(g, list);
  if (schedule) ScheduleStartMarkers(g, scheduleID, kDocumentsHeading, PartyAttendanceType::Documents);
  FeeEarnerGroupSectionStartMarkers(g, list);
  for (const auto& item : part->DocumentsItemsList().InUserOrder()) list.AddItem(NewItemDocumentsItem(g, item));
  // Without a schedule the summaries share the group block of the items.
  if (!schedule) {
    FeeEarnerGroupSummaries(g, list);
    if (groupSubTotals) FeeEarnerGroupSubTotals(g, list);
  }
  FeeEarnerGroupSectionEndMarkers(g, list);
  if (schedule) {
    ScheduleEndMarkers(g, scheduleID, PartyAttendanceType::Documents);
    // The summaries of the scheduled items stand after the schedule, in a
    // group block of their own.
    FeeEarnerGroupSectionStartMarkers(g, list);
    FeeEarnerGroupSummaries(g, list);
    FeeEarnerGroupCombinedTimeSummaries(g, list);
    if (groupSubTotals) FeeEarnerGroupSubTotals(g, list);
    FeeEarnerGroupSectionEndMarkers(g, list);
  }
  if (g.Bill().EnhancementsByParty()) PartySpecificGeneralEnhancements(g, list, KeptDocumentsDummyParty(g, 1));
  // With a schedule these rows were already added above. A second set would find the group sums
  // already taken and set back to zero.
  if (!schedule) FeeEarnerGroupCombinedTimeSummaries(g, list);
  SubTotals(g, list);
  SixColumnBookEnd(g, list);
  list.AddItem(NewItemSectionEnd(g));
}

void OtherDibsBill(GenerationEngine& g) {
  if (!g.CurrentGenerationPart) return;
  auto& list = g.BillDocument.Items;
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemJumpLink(g, "Other Disbursements", true));
  list.AddItem(NewItemHeading(g, "Other Disbursements"));
  SixColumnHeaders(g, list);
  OtherDisbursementItems(g);
  SixColumnBookEnd(g, list);
  list.AddItem(NewItemSectionEnd(g));
}

void OtherWorkBill(GenerationEngine& g) {
  const auto& part = g.CurrentGenerationPart;
  if (!part) return;
  auto& list = g.BillDocument.Items;
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemJumpLink(g, "Other Work Done", true));
  list.AddItem(NewItemHeading(g, "Other Work Done"));
  SixColumnHeaders(g, list);
  OtherWorkAttendanceItems(g);
  OtherWorkBulkProfitCostsItems(g);
  list.AddItem(NewItemSolicitorsSuccessFee(g));
  CareAndConductBill(g, list);
  EnhancementSummaries(g, list);
  SubTotals(g, list);
  // Disbursements follow the subtotals, while attendances and lump sums come before them.
  OtherWorkDisbursementItems(g);
  SixColumnBookEnd(g, list);
  list.AddItem(NewItemSectionEnd(g));
  // This row stands behind the section end, so a pass that works from section start to section end
  // does not reach it.
  if (part->CostsOfAssessment()) list.AddItem(NewItemCostsOfAssessment(g, part->CostsOfAssessmentText()));
}

void OtherDisbursementItems(GenerationEngine& g) {
  for (const auto& disbursement : g.CurrentGenerationPart->OtherDisbursementsList().InUserOrder()) {
    g.BillDocument.Items.AddItem(NewItemDisbursement(g, disbursement, disbursement->AdditionalLiability()));
    // Called straight after its disbursement, so that a success fee row stands right behind it.
    CounselsSuccessFeeItem(g, disbursement);
  }
}

void OtherWorkAttendanceItems(GenerationEngine& g) {
  for (const auto& attendance : g.CurrentGenerationPart->OtherWorkAttendancesList().InUserOrder())
    g.BillDocument.Items.AddItem(NewItemAttendance(g, attendance, true));
}

void OtherWorkBulkProfitCostsItems(GenerationEngine& g) {
  for (const auto& item : g.CurrentGenerationPart->OtherWorkBulkProfitCostsItemsList().InUserOrder()) {
    auto row = NewItemBulkProfitCosts(g, item->Description(), item->AmountValue(), item->CLS());
    // CompleteTravelAndWaiting reads this flag, and it must be set before the row is moved into
    // the list, as the pointer is empty afterwards.
    row->TravelAndWaiting = item->TravelAndWaiting();
    g.BillDocument.Items.AddItem(std::move(row));
  }
}

void OtherWorkDisbursementItems(GenerationEngine& g) {
  for (const auto& disbursement : g.CurrentGenerationPart->OtherWorkDisbursementsList().InUserOrder()) {
    // The last argument is fixed to false here, whereas other disbursements pass on their own
    // AdditionalLiability.
    g.BillDocument.Items.AddItem(NewItemDisbursement(g, disbursement, false));
    CounselsSuccessFeeItem(g, disbursement);
  }
}

}  // namespace qv
