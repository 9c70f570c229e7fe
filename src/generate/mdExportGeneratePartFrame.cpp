/*
 * Appends the rows that open, divide and close a part, its additional items section, its schedules
 * and its fee earner group sections. Rows go to the end of a list, so the order of the calls is
 * the order of the layout. The start and end functions of a schedule keep no record of each other;
 * they pair up because both make the same choice between groups and sides.
 */
#include "generate/mdExportGeneratePartFrame.h"

#include <string>

#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdGetPartDescription.h"

namespace qv {
namespace {

bool SixColumn(const GenerationEngine& g) { return g.Bill().BillType() == "6 Column"; }

}  // namespace

void PartHeaderBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  const auto& part = g.CurrentGenerationPart;
  list.AddItem(NewItemJumpLink(g, "Part Header", true));
  // Without a current part the header still gets its heading row, with an empty text.
  list.AddItem(NewItemHeading(g, part ? GetPartDescription(*part, false) : std::string()));
  if (part) {
    const std::string extended = part->ExtendedDescription();
    if (!extended.empty()) list.AddItem(NewItemText(g, extended, false, false, false, false));
  }
  if (g.Bill().RatesAppliedInPartHeader()) list.AddItem(NewItemRatesApplied(g));
}

void MainItemHeaderBill(GenerationEngine& g) {
  const auto& part = g.CurrentGenerationPart;
  if (!part || (part->PartiesCollection().empty() && part->DocumentsItemsCollection().empty())) return;
  // The prefix matches the "Part B: " that MainItemFooterBill puts on its care and conduct rows.
  std::string text = part->CareAndConduct() ? "Part A: " : "";
  text += g.Bill().MainItemHeader();
  g.BillDocument.Items.AddItem(NewItemHeading(g, text));
}

void MainItemFooterBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  const std::string title = g.Bill().AdditionalItemsHeader();
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemJumpLink(g, title, true));
  list.AddItem(NewItemHeading(g, title));
  SixColumnHeaders(g, list);
  list.AddItem(NewItemSolicitorsSuccessFee(g));
  EnhancementSummaries(g, list);
  PartySpecificGeneralEnhancementReadouts(g, list);
  SubTotals(g, list);
  SixColumnBookEnd(g, list);
  // A second pair of column headers opens a new block, so the care and conduct rows get subtotals
  // and a book end apart from those of the success fee and enhancements above.
  SixColumnHeaders(g, list);
  // Adds the inter partes row first and the CLS row second, whatever the bill type.
  for (bool cls : {false, true}) {
    auto careAndConduct = NewItemCareAndConduct(g, cls);
    careAndConduct->Bold = true;
    careAndConduct->Underline = true;
    careAndConduct->Text = "Part B: ";
    list.AddItem(std::move(careAndConduct));
  }
  SubTotals(g, list);
  SixColumnBookEnd(g, list);
  list.AddItem(NewItemSectionEnd(g));
}

void SixColumnHeaders(GenerationEngine& g, clsPROExportItemHolder& list) {
  list.AddItem(NewItemSixColumnInterPartesHeader(g));
  list.AddItem(NewItemSixColumnCLSHeader(g));
}

void SixColumnBookEnd(GenerationEngine& g, clsPROExportItemHolder& list) {
  list.AddItem(NewItemSixColumnBookEnd(g));
}

void FeeEarnerGroupSectionStartMarkers(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  for (const auto& group : g.GroupsInOrder()) list.AddItem(NewItemFeeEarnerGroupSectionStart(g, group));
}

void FeeEarnerGroupSectionEndMarkers(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  // The ends go by side and not by group: with three groups there are three starts, but one end,
  // or two in a 6 Column bill.
  list.AddItem(NewItemFeeEarnerGroupSectionEnd(g, false));
  if (SixColumn(g)) list.AddItem(NewItemFeeEarnerGroupSectionEnd(g, true));
}

void ScheduleStartMarkers(GenerationEngine& g, std::string_view scheduleID, std::string_view scheduleName,
                          std::int32_t partyAttendanceType) {
  auto& list = g.BillDocument.Items;
  // A documents schedule is not split by group even when the bill is organised by group; it falls
  // through to the rows per side below. With three groups an attendance schedule gets three start
  // rows, a documents schedule one, or two in a 6 Column bill.
  if (partyAttendanceType != PartyAttendanceType::Documents && g.Bill().OrganiseByFeeEarnerGroup()) {
    for (const auto& group : g.GroupsInOrder())
      list.AddItem(NewItemScheduleStart(g, group->CLS(), scheduleName, scheduleID, partyAttendanceType, group));
    return;
  }
  list.AddItem(NewItemScheduleStart(g, false, scheduleName, scheduleID, partyAttendanceType, nullptr));
  if (SixColumn(g)) list.AddItem(NewItemScheduleStart(g, true, scheduleName, scheduleID, partyAttendanceType, nullptr));
}

void ScheduleEndMarkers(GenerationEngine& g, std::string_view scheduleID, std::int32_t partyAttendanceType) {
  auto& list = g.BillDocument.Items;
  // This test must stay the same as the one in ScheduleStartMarkers, or a schedule would get a
  // different number of ends than starts.
  if (partyAttendanceType != PartyAttendanceType::Documents && g.Bill().OrganiseByFeeEarnerGroup()) {
    for (const auto& group : g.GroupsInOrder())
      list.AddItem(NewItemScheduleEnd(g, group->CLS(), scheduleID, partyAttendanceType, group));
    return;
  }
  list.AddItem(NewItemScheduleEnd(g, false, scheduleID, partyAttendanceType, nullptr));
  if (SixColumn(g)) list.AddItem(NewItemScheduleEnd(g, true, scheduleID, partyAttendanceType, nullptr));
}

}  // namespace qv
