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
// marker of the kind given, in the order they stood. A picked row with no
// marker after it stays where it was (a generated bill always has one).
template <class Pick>
void MoveBehindMarkers(clsPROExportItemHolder& list, std::int32_t markerType, Pick&& pick) {
  const auto& rows = list.Items();
  std::vector<bool> markerAfter(rows.size(), false);
  bool seen = false;
  for (std::size_t i = rows.size(); i-- > 0;) {
    markerAfter[i] = seen;
    if (rows[i]->ItemType == markerType) seen = true;
  }
  clsPROExportItemHolder rebuilt;
  rebuilt.Reserve(rows.size());
  std::vector<ExportItemPtr> held;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExportItemPtr& row = rows[i];
    if (markerAfter[i] && pick(*row)) {
      held.push_back(row);
    } else {
      rebuilt.AddItem(row);
    }
    if (row->ItemType == markerType) {
      for (auto& h : held) rebuilt.AddItem(std::move(h));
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
  const bool separate = g.Bill().SeparateTravelAndWaiting();
  MoveBehindMarkers(list, itTravelAndWaitingMarker,
                    [&](const clsPROExportItem& row) { return separate && row.TravelAndWaiting; });
}

void CompleteAdditionalLiabilities(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  const bool separate = bill.SeparateAdditionalLiabilities();
  const bool exceptCounsel = bill.ExceptCounselsSuccessFee();
  MoveBehindMarkers(list, itAdditionalLiabilitiesMarker, [&](const clsPROExportItem& row) {
    return separate && row.AdditionalLiability && !(row.ItemType == itCounselsSuccessFee && exceptCounsel);
  });
}

}  // namespace qv
