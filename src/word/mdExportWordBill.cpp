/*
 * Exports a bill to a Word document. The bill type and the lined choice pick a template, then the
 * ready step generates the bill and the write step walks the engine's item list in order, sending
 * each item to the drawer its type has in a fixed table. Generation has to come first, because the
 * write step reads the list held in the engine, not the bill.
 */
#include "word/mdExportWordBill.h"

#include <array>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "word/clsMSWord.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdExportWordNarrative.h"
#include "word/mdExportWordPageBreak.h"
#include "word/mdTabbedDocument.h"

namespace qv {

namespace {

namespace rows = mdExportWordBillDrawItem;

// Takes a layout it does not use, so that page breaks fit the signature the drawer table holds.
void PageBreakRow(const clsPROExportItem& item, clsMSWord& word, const rows::Layout&) { DrawPageBreakItem(item, word); }

// Drawers indexed by item type number. A type never passed to Set keeps a null drawer, and one
// passed twice keeps the later. Set does not check its range, so types must lie from 0 to
// kItemTypeCount - 1.
struct DrawerTable {
  std::array<BillItemDrawer, kItemTypeCount> drawer{};
  DrawerTable& Set(std::initializer_list<std::int32_t> types, BillItemDrawer d) {
    for (std::int32_t t : types) drawer[static_cast<std::size_t>(t)] = d;
    return *this;
  }
};

// The kinds of row the bill writes, by drawer; every other kind writes
// nothing (the bill summary start is handled by the writer).
const DrawerTable& Drawers() {
  // Built on the first call and shared by later ones.
  static const DrawerTable table = [] {
    DrawerTable t;
    t.Set({itRatesApplied}, rows::DrawRatesAppliedItem)
        .Set({itText, itHeading, itDate, itStepDescription, itPartyAttendanceHeader, itPartyAttendance,
              itDocumentsItem, itFeeEarnerGroupSectionStart, itInterPartesHeading, itCLSHeading,
              itSixColumnInterPartesHeader, itSixColumnCLSHeader, itCostsOfAssessment, itScheduleStart},
             rows::DrawTextItem)
        .Set({itAttendance, itSuccessFee, itFeeEarnerGroupSummary, itSolicitorsSuccessFee,
              itSolicitorsSuccessFeeTotal, itCareAndConduct, itCommsReadout, itCombinedCommsReadout,
              itFeeEarnerGroupEnhancementSummary, itGeneralEnhancementSummary, itPartyEnhancementReadout,
              itBulkProfitCosts, itFixedRecoverableCostsProfitCosts},
             rows::DrawProfitCostsItem)
        .Set({itDisbursement, itCounselsSuccessFee, itCounselsSuccessFeeTotal}, rows::DrawDisbursementItem)
        .Set({itSubTotal}, rows::DrawSubTotalItem)
        .Set({itFixedRecoverableCostsValue}, rows::DrawFixedCostsItem)
        .Set({itVAT}, rows::DrawVATItem)
        .Set({itPartSummaryLine, itSplitPartyTotal, itBillSummaryLine}, rows::DrawSummaryItem)
        .Set({itPageBreak}, PageBreakRow)
        .Set({itNote}, rows::DrawNoteItem);
    return t;
  }();
  return table;
}

}  // namespace

// The type must match exactly, case included: "4 Column" with lined false gives "Bill 4 Column
// Unlined". An unknown type gives an empty string, which ExportWordBill treats as a refusal.
std::string BillTemplateName(const std::string& billType, bool lined) {
  static const struct {
    const char* billType;
    const char* lined;
    const char* unlined;
  } kTemplates[] = {
      {"3 Column", "Bill 3 Column Lined", "Bill 3 Column Unlined"},
      {"4 Column", "Bill 4 Column Lined", "Bill 4 Column Unlined"},
      {"6 Column", "Bill 6 Column Lined", "Bill 6 Column Unlined"},
  };
  for (const auto& t : kTemplates)
    if (billType == t.billType) return lined ? t.lined : t.unlined;
  return {};
}

// The range is tested before the cast, since a negative type would become a huge index. Null means
// either an out-of-range type or one that draws nothing.
BillItemDrawer BillItemDrawerFor(std::int32_t itemType) {
  if (itemType < 0 || itemType >= kItemTypeCount) return nullptr;
  return Drawers().drawer[static_cast<std::size_t>(itemType)];
}

void DrawBillItem(const clsPROExportItem& item, clsMSWord& word, const rows::Layout& layout) {
  if (item.Hide || item.Ignore) return;
  if (BillItemDrawer draw = BillItemDrawerFor(item.ItemType)) draw(item, word, layout);
}

WordExportResult ExportWordBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  if (!bill) return std::nullopt;
  const std::string templateName = BillTemplateName(bill->BillType(), bill->UseLinedTemplates());
  // Tested before the steps are built, so an unknown layout ends the export without generating the
  // bill.
  if (templateName.empty()) {
    WriteLog("Begin Word Export Bill");
    ShowCustomMessage("The bill was not exported to Word: its layout is \"" + bill->BillType() +
                          "\", and a bill's layout must be \"3 Column\", \"4 Column\" or \"6 Column\". Please "
                          "choose one in the Bill Setup.",
                      "Bill Not Exported", MessageButtons::OK, MessageCategory::Error);
    WriteLog("End Word Export Bill");
    return std::nullopt;
  }
  WordExportSteps steps = BillWordExportSteps(*bill, "Bill", "Bill", templateName);
  // A generation that could not complete has said so: its empty list is
  // not the bill.
  steps.ready = [&] { return GenerateBill(g, bill); };
  steps.write = [&](clsMSWord& word) {
    const clsPROBill& b = *bill;
    const bool pageTotals = b.DrawPageTotals();
    word.SetPaginate(pageTotals);
    const rows::Layout layout(b);
    // The narrative gets pages of its own ahead of the items, unless the front sheet carries it or
    // there is no block to write.
    if (!b.NarrativeOnFrontSheet() && mdExportWordDrawNarrative::NarrativeBlockWritten(b)) {
      mdExportWordDrawNarrative::DrawNarrative(2, word, b);
      word.PageBreak();
    }
    const clsPROExportItemHolder& items = g.BillDocument.Items;
    // Items are numbered from 1 up to and including ItemCount.
    for (long i = 1; i <= items.ItemCount(); ++i) {
      ExportProgress(steps, i, items.ItemCount());
      const clsPROExportItem& item = *items.Item(i);
      DrawBillItem(item, word, layout);
      // This type has no drawer, so DrawBillItem wrote nothing for it. The test stands outside
      // that call and so ignores the item's Hide and Ignore flags.
      if (item.ItemType == itBillSummaryStart && pageTotals) word.DrawPageSummaries();
    }
    FinishTabbedDocument(word, b, TabbedDocument::Bill);
  };
  return RunWordExport(steps);
}

}  // namespace qv
