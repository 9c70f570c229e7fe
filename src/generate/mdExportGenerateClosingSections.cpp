#include "generate/mdExportGenerateClosingSections.h"

#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"

namespace qv {
namespace {

void SectionHead(GenerationEngine& g, clsPROExportItemHolder& list, std::string_view title) {
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemJumpLink(g, title, true));
  list.AddItem(NewItemHeading(g, title));
  SixColumnHeaders(g, list);
}

void SectionTail(GenerationEngine& g, clsPROExportItemHolder& list) {
  SixColumnBookEnd(g, list);
  list.AddItem(NewItemSectionEnd(g));
}

// Rebuilds the list with the rows the test picks moved right behind the next
// marker of the kind given, in the order they stood (the rows are taken from
// the list as it stood into the new one). A picked row with no
// marker after it stays where it was (a generated bill always has one).
template <class Pick>
void MoveBehindMarkers(clsPROExportItemHolder& list, std::int32_t markerType, Pick&& pick) {
  const auto& rows = list.Items();
  const auto& kinds = list.Kinds();
  // Only the rows before the last marker have a marker after them.
  std::size_t last = kinds.size();
  while (last > 0 && kinds[last - 1] != markerType) --last;
  const std::size_t picked = last > 0 ? last - 1 : 0;
  clsPROExportItemHolder rebuilt;
  rebuilt.Reserve(rows.size());
  std::vector<std::size_t> held;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < picked && pick(*rows[i])) {
      held.push_back(i);
    } else {
      rebuilt.TakeItemFrom(list, i);
    }
    if (kinds[i] == markerType) {
      for (const std::size_t h : held) rebuilt.TakeItemFrom(list, h);
      held.clear();
    }
  }
  list = std::move(rebuilt);
}

}  // namespace

void TravelAndWaitingBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  const clsPROBill& bill = g.Bill();
  SectionHead(g, list, "Travel and Waiting");
  FeeEarnerGroupSectionStartMarkers(g, list);
  list.AddItem(NewItemTravelAndWaitingMarker(g));
  list.AddItem(NewItemSolicitorsSuccessFee(g));
  CareAndConductBill(g, list);
  EnhancementSummaries(g, list);
  FeeEarnerGroupSummaries(g, list);
  FeeEarnerGroupCombinedTimeSummaries(g, list);
  if (bill.SubTotalByFeeEarnerGroup()) FeeEarnerGroupSubTotals(g, list);
  FeeEarnerGroupSectionEndMarkers(g, list);
  SubTotals(g, list);
  SectionTail(g, list);
}

void AdditionalLiabilitiesBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  SectionHead(g, list, "Additional Liabilities");
  list.AddItem(NewItemAdditionalLiabilitiesMarker(g));
  list.AddItem(NewItemSolicitorsSuccessFeeTotal(g));
  CareAndConductBill(g, list);
  EnhancementSummaries(g, list);
  SubTotals(g, list);
  CounselsSuccessFeeTotals(g, list);
  SectionTail(g, list);
}

void CounselsSuccessFeeTotals(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& counsel : g.Bill().CounselList().InUserOrder())
    list.AddItem(NewItemCounselsSuccessFeeTotal(g, counsel));
}

void VATBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  SectionHead(g, list, "VAT");
  list.AddItem(NewItemVAT(g, true));
  list.AddItem(NewItemVAT(g, false));
  SectionTail(g, list);
}

void CompleteTravelAndWaiting(GenerationEngine& g, clsPROExportItemHolder& list) {
  // Unless separated, no row moves.
  if (!g.Bill().SeparateTravelAndWaiting()) return;
  MoveBehindMarkers(list, itTravelAndWaitingMarker, [](const clsPROExportItem& row) { return row.TravelAndWaiting; });
}

void CompleteAdditionalLiabilities(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  // Unless separated, no row moves.
  if (!bill.SeparateAdditionalLiabilities()) return;
  const bool exceptCounsel = bill.ExceptCounselsSuccessFee();
  MoveBehindMarkers(list, itAdditionalLiabilitiesMarker, [&](const clsPROExportItem& row) {
    return row.AdditionalLiability && !(row.ItemType == itCounselsSuccessFee && exceptCounsel);
  });
}

}  // namespace qv
