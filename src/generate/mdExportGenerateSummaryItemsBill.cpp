/*
 * Lays down the rows of the part and bill summary blocks, and reads filled part totals back to
 * tell which sides hold work. Both blocks use one routine for the lines of a side, so they have
 * the same kinds in the same order. The money pass relies on that order: profit costs before their
 * VAT, and the total last. The work queries read GeneralValue, so they are of use only after
 * CompletePartSummaryItems has run.
 */
#include "generate/mdExportGenerateSummaryItemsBill.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

using LineFactory = ExportItemPtr (*)(const GenerationEngine&, std::int32_t, std::string_view, bool, bool, bool,
                                      const CounselPtr&);

// Runs through the line kinds by number, so the kinds must stay consecutive and in this order.
// With two counsel a side gets 8 plus 2 times 4 plus 9, that is 25 lines, the per-counsel ones
// grouped by counsel.
void SummarySide(GenerationEngine& g, clsPROExportItemHolder& list, LineFactory make, bool cls) {
  const auto line = [&](std::int32_t type) {
    const bool total = type == stTotal;
    list.AddItem(make(g, type, SummaryItemLabel(type), cls, total, total, nullptr));
  };
  for (std::int32_t type = stProfitCosts; type <= stCounselsSuccessFeeVAT; ++type) line(type);
  for (const auto& counsel : g.Bill().CounselList().InUserOrder())
    for (std::int32_t type = stIndividualCounselsFee; type <= stIndividualCounselsSuccessFeeVAT; ++type)
      list.AddItem(make(g, type, std::string(SummaryItemLabel(type)) + counsel->Name() + "):", cls, false, false,
                        counsel));
  for (std::int32_t type = stDisbursements; type <= stTotal; ++type) line(type);
}

// A part with no total line in the list counts as having no work. Each call walks the list again,
// so PartsWithWork suits questions about several parts.
bool PartContainsWork(const clsPROExportItemHolder& list, const clsPROPart& part, bool cls) {
  const PartSidesWithWork work = PartsWithWork(list);
  const auto it = work.find(&part);
  return it != work.end() && (cls ? it->second.first : it->second.second);
}

}  // namespace

void PartSummaryItemsBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  // Only the link and heading depend on the setting. The lines are laid down regardless, because
  // the bill summary is summed from them; CompletePartSummaryItems hides them when part summaries
  // are off.
  if (g.Bill().PartSummaries()) {
    list.AddItem(NewItemJumpLink(g, "Part Summary", true));
    list.AddItem(NewItemHeading(g, "Part Summary:"));
  }
  SixColumnHeaders(g, list);
  list.AddItem(NewItemSectionStart(g));
  SummarySide(g, list, NewItemPartSummaryLine, false);
  list.AddItem(NewItemSectionEnd(g));
  list.AddItem(NewItemSectionStart(g));
  SummarySide(g, list, NewItemPartSummaryLine, true);
  list.AddItem(NewItemSectionEnd(g));
  SixColumnBookEnd(g, list);
}

void BillSummaryItemsBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  list.AddItem(NewItemJumpLink(g, "Bill Summary", false));
  list.AddItem(NewItemHeading(g, "Bill Summary:", g.BillWidePart()));
  list.AddItem(NewItemBillSummaryStart(g));
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemInterPartesHeading(g));
  SummarySide(g, list, NewItemBillSummaryLine, false);
  list.AddItem(NewItemSectionEnd(g));
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemCLSHeading(g));
  SummarySide(g, list, NewItemBillSummaryLine, true);
  list.AddItem(NewItemSectionEnd(g));
}

bool PartContainsCLSWork(const clsPROExportItemHolder& list, const clsPROPart& part) {
  return PartContainsWork(list, part, true);
}

bool PartContainsInterPartesWork(const clsPROExportItemHolder& list, const clsPROPart& part) {
  return PartContainsWork(list, part, false);
}

PartSidesWithWork PartsWithWork(const clsPROExportItemHolder& list) {
  PartSidesWithWork work;
  for (const auto& row : list.OfKind(itPartSummaryLine))
    if (row->SummaryItemType == stTotal) {
      // A new entry starts as false for both sides, so a side without a total line reads as having
      // no work.
      auto& sides = work[row->Part.get()];
      (row->CLS ? sides.first : sides.second) = !row->GeneralValue.IsZero();
    }
  return work;
}

bool BillContainsCLSAndInterPartesWork(const GenerationEngine& g, const clsPROExportItemHolder& list) {
  const PartSidesWithWork work = PartsWithWork(list);
  bool cls = false, interPartes = false;
  // Going by the bill's parts leaves out totals of rows without a part, which PartsWithWork keeps
  // under a null key.
  for (const auto& part : g.PartsInOrder()) {
    const auto it = work.find(part.get());
    if (it == work.end()) continue;
    cls = cls || it->second.first;
    interPartes = interPartes || it->second.second;
  }
  return cls && interPartes;
}

}  // namespace qv
