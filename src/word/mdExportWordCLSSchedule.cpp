/*
 * Writes the CLS schedule, and any document built like it, from a generated list of rows.
 * ExportWordCLSScheduleLike holds the common course: choose the template, supply a step that
 * generates the list and one that writes it, and let RunWordExport carry them out. What differs
 * between documents comes in a CLSScheduleLikeDocument, including the function that dispatches a
 * row. For the CLS schedule that is DrawCLSScheduleItem, which looks the drawer up by row kind in
 * a table built once.
 */
#include "word/mdExportWordCLSSchedule.h"

#include <array>
#include <initializer_list>
#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordCLSScheduleDrawItem.h"
#include "word/mdExportWordPageBreak.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

namespace {

using Drawer = void (*)(const clsPROExportItem&, clsMSWord&, const clsPROBill&);

// Adapts DrawPageBreakItem, which takes no bill, to the signature the table needs.
void PageBreakRow(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) { DrawPageBreakItem(item, word); }

/// The drawer of each kind of row; none for the kinds not shown.
std::array<Drawer, kItemTypeCount> MakeCLSScheduleDrawers() {
  namespace d = mdExportWordCLSScheduleDrawItem;
  // The braces set every entry to null, and a kind not listed below keeps it, which is how it
  // comes to write nothing.
  std::array<Drawer, kItemTypeCount> drawers{};
  const struct {
    Drawer drawer;
    std::initializer_list<ItemType> types;
  } table[] = {
      {d::DrawTextItem,
       {itText, itHeading, itDate, itStepDescription, itPartyAttendanceHeader, itPartyAttendance, itDocumentsItem,
        itFeeEarnerGroupSectionStart, itInterPartesHeading, itCLSHeading, itSixColumnInterPartesHeader,
        itSixColumnCLSHeader, itTravelAndWaitingMarker, itAdditionalLiabilitiesMarker, itScheduleStart}},
      {d::DrawProfitCostsItem,
       {itAttendance, itSuccessFee, itFeeEarnerGroupSummary, itSolicitorsSuccessFee, itSolicitorsSuccessFeeTotal,
        itCareAndConduct, itCommsReadout, itCombinedCommsReadout, itFeeEarnerGroupEnhancementSummary,
        itGeneralEnhancementSummary, itPartyEnhancementReadout, itBulkProfitCosts,
        itFixedRecoverableCostsProfitCosts}},
      {d::DrawDisbursementItem, {itDisbursement, itCounselsSuccessFee, itCounselsSuccessFeeTotal}},
      {d::DrawSubTotalItem, {itSubTotal}},
      {d::DrawFixedCostsItem, {itFixedRecoverableCostsValue}},
      {d::DrawVATItem, {itVAT}},
      {d::DrawSummaryItem, {itPartSummaryLine, itSplitPartyTotal, itBillSummaryLine}},
      {PageBreakRow, {itPageBreak}},
  };
  // Turns the lists round into an array indexed by kind. A kind entered under two drawers would
  // silently get the later one.
  for (const auto& row : table)
    for (ItemType type : row.types) drawers[type] = row.drawer;
  return drawers;
}

GeneratedDocument& CLSScheduleList(GenerationEngine& g) { return g.CLSScheduleDocument; }

}  // namespace

void DrawCLSScheduleItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  static const std::array<Drawer, kItemTypeCount> drawers = MakeCLSScheduleDrawers();
  // The range is checked before the lookup because the kind is used directly as an index: valid
  // values run from 0 to kItemTypeCount - 1.
  if (!item.Visible() || item.ItemType < 0 || item.ItemType >= kItemTypeCount) return;
  if (Drawer drawer = drawers[item.ItemType]) drawer(item, word, bill);
}

WordExportResult ExportWordCLSScheduleLike(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                           const CLSScheduleLikeDocument& document) {
  if (!bill) return std::nullopt;
  const std::string& templateName = bill->UseLinedTemplates() ? document.linedTemplate : document.unlinedTemplate;
  WordExportSteps steps = BillWordExportSteps(*bill, document.name, document.name, templateName);
  // The steps capture locals by reference, so they may run only while this function does.
  steps.ready = [&] { return document.generate(g, bill); };
  steps.write = [&](clsMSWord& word) {
    const clsPROBill& b = *bill;
    const bool pageTotals = b.DrawPageTotals();
    word.SetPaginate(pageTotals);
    // Fetched inside the write step and not earlier, so that it is the list as document.generate
    // left it. Its items are numbered from 1.
    const clsPROExportItemHolder& list = document.document(g).Items;
    const long n = list.ItemCount();
    for (long i = 1; i <= n; ++i) {
      ExportProgress(steps, i, list.ItemCount());
      const clsPROExportItem& item = *list.Item(i);
      document.drawItem(item, word, b);
      // Tested here and not in a drawer: itBillSummaryStart has no entry in the CLS table and
      // draws nothing itself, yet marks where the page summaries belong.
      if (item.ItemType == itBillSummaryStart && pageTotals) word.DrawPageSummaries();
    }
    FinishTabbedDocument(word, b, document.kind);
  };
  return RunWordExport(steps);
}

WordExportResult ExportWordCLSSchedule(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  // Static, so the description is built on the first export and shared by later ones.
  static const CLSScheduleLikeDocument kCLSSchedule{
      "CLS Schedule", "CLS Schedule Lined", "CLS Schedule Unlined", GenerateCLSSchedule, CLSScheduleList,
      DrawCLSScheduleItem, TabbedDocument::CLSSchedule};
  return ExportWordCLSScheduleLike(g, bill, kCLSSchedule);
}

}  // namespace qv
