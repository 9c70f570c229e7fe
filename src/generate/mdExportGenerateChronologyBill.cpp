/*
 * Lays out the chronology of the current part by appending rows to the bill's list. Each step
 * becomes a section holding its date, description, work, subtotals and disbursements, framed by
 * marker rows. Later passes find their way by those markers, so rows must be added in the order in
 * which they are to be enclosed.
 */
#include "generate/mdExportGenerateChronologyBill.h"

#include <string>

#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROPart.h"
#include "services/mdDateFunctions.h"

namespace qv {
namespace {

// A step carrying this date counts as undated. The comparison is on text, so the value must keep
// the exact format that dDate() returns.
constexpr std::string_view kUndated = "01/01/1700";

}  // namespace

void ChronologyBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  const clsPROBill& bill = g.Bill();
  list.AddItem(NewItemJumpLink(g, "Chronology", true));
  if (bill.ShowChronologyHeader()) list.AddItem(NewItemHeading(g, "Chronology"));
  // The jump link and any heading are already in the list at this point, even when there is no
  // current part.
  if (!g.CurrentGenerationPart) return;

  const bool extendedDates = bill.ExtendedChronologyDateFormat();
  const bool unknownDates = g.CurrentGenerationPart->ShowUnknownDateMarkersOnChronology();
  const bool groupSubTotals = bill.SubTotalByFeeEarnerGroup();

  for (const auto& step : g.CurrentGenerationPart->ChronologyStepsList().InUserOrder()) {
    list.AddItem(NewItemSectionStart(g));

    const std::string date = step->dDate();
    // An undated step gets a marker row if the part asks for one, and otherwise no date row at
    // all.
    if (date != kUndated) {
      list.AddItem(NewItemDate(g, extendedDates ? LongDateWithOrdinal(date) : date));
    } else if (unknownDates) {
      list.AddItem(NewItemDate(g, "Unknown Date"));
    }
    const std::string description = step->Description();
    if (!description.empty()) list.AddItem(NewItemStepDescription(g, description, step->CLSScheduleDescription()));

    // The six column rows enclose the step's work and disbursements, while the group markers
    // enclose only the work. RemoveUnneeded6ColumnHeaders later counts the rows between header and
    // book end, so both must stay in place.
    SixColumnHeaders(g, list);
    FeeEarnerGroupSectionStartMarkers(g, list);
    StepAttendanceItems(g, *step);
    StepBulkProfitCostsItems(g, *step);
    list.AddItem(NewItemSolicitorsSuccessFee(g));
    CareAndConductBill(g, list);
    EnhancementSummaries(g, list);
    StepSuccessFeeItems(g, *step);
    if (groupSubTotals) FeeEarnerGroupSubTotals(g, list);
    FeeEarnerGroupSectionEndMarkers(g, list);
    // Added after the group end markers, so the step's own subtotals stay outside the fee earner
    // group sections.
    SubTotals(g, list);
    StepDisbursementItems(g, *step);
    SixColumnBookEnd(g, list);
    list.AddItem(NewItemSectionEnd(g));
  }
}

void StepAttendanceItems(GenerationEngine& g, const clsPROChronologyStep& step) {
  for (const auto& attendance : step.AttendancesList().InUserOrder())
    g.BillDocument.Items.AddItem(NewItemAttendance(g, attendance, false));
}

void StepBulkProfitCostsItems(GenerationEngine& g, const clsPROChronologyStep& step) {
  for (const auto& item : step.BulkProfitCostsItemsList().InUserOrder()) {
    auto row = NewItemBulkProfitCosts(g, item->Description(), item->AmountValue(), item->CLS());
    // The flag is set before the row is moved into the list, as the pointer is given up there.
    row->TravelAndWaiting = item->TravelAndWaiting();
    g.BillDocument.Items.AddItem(std::move(row));
  }
}

void StepSuccessFeeItems(GenerationEngine& g, const clsPROChronologyStep& step) {
  for (const auto& successFee : step.SuccessFeesList().InUserOrder())
    g.BillDocument.Items.AddItem(NewItemSuccessFee(g, successFee));
}

void StepDisbursementItems(GenerationEngine& g, const clsPROChronologyStep& step) {
  for (const auto& disbursement : step.DisbursementsList().InUserOrder()) {
    // Counsel's success fee row must directly follow the disbursement it belongs to, so both are
    // added in the same turn of the loop.
    g.BillDocument.Items.AddItem(NewItemDisbursement(g, disbursement, disbursement->AdditionalLiability()));
    CounselsSuccessFeeItem(g, disbursement);
  }
}

void CounselsSuccessFeeItem(GenerationEngine& g, const std::shared_ptr<clsPRODisbursement>& disbursement) {
  // Tested before the lookup, so disbursements that are not a counsel's fee, or carry no success
  // fee, end here.
  if (!disbursement || !disbursement->Counsel() || !disbursement->SuccessFee()) return;
  // A fee naming counsel that is not in the bill gets no success fee row.
  const auto counsel = g.CounselByUniqueID(disbursement->CounselUniqueID());
  if (counsel && counsel->SuccessFee()) g.BillDocument.Items.AddItem(NewItemCounselsSuccessFee(g, counsel, disbursement));
}

}  // namespace qv
