/*
 * Writes the estimate by describing it to ExportWordCLSScheduleLike, which generates the list,
 * walks it and hands each row back to DrawEstimateItem. Only the row kinds the estimate treats
 * differently are handled here.
 */
#include "word/mdExportWordEstimate.h"

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimateDrawItem.h"

namespace qv {

namespace {

GeneratedDocument& EstimateList(GenerationEngine& g) { return g.EstimateDocument; }

}  // namespace

void DrawEstimateItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  if (!item.Visible()) return;
  switch (item.ItemType) {
    // This kind and the two combined time kinds have no drawer in the CLS schedule's table, so
    // without their cases they would fall to the default and write nothing.
    case itRatesApplied:
      mdExportWordEstimateDrawItem::DrawRatesAppliedItem(item, word, bill);
      break;
    case itCombinedTime:
    case itFeeEarnerGroupCombinedTime:
      mdExportWordEstimateDrawItem::DrawProfitCostsItem(item, word, bill);
      break;
    default:
      // Checks visibility again and ignores kinds it does not know.
      DrawCLSScheduleItem(item, word, bill);
      break;
  }
}

WordExportResult ExportWordEstimate(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  static const CLSScheduleLikeDocument kEstimate{"Estimate",       "Estimate Lined",  "Estimate Unlined",
                                                 GenerateEstimate, EstimateList,      DrawEstimateItem,
                                                 TabbedDocument::Estimate};
  return ExportWordCLSScheduleLike(g, bill, kEstimate);
}

}  // namespace qv
