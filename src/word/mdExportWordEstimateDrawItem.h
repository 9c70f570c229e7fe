#pragma once

#include "word/mdExportWordCLSScheduleDrawItem.h"

namespace qv {

/// The row drawers of the estimate's Word document: those of the CLS
/// schedule, and the rates applied of a part.
namespace mdExportWordEstimateDrawItem {

using mdExportWordCLSScheduleDrawItem::DrawDisbursementItem;
using mdExportWordCLSScheduleDrawItem::DrawFixedCostsItem;
using mdExportWordCLSScheduleDrawItem::DrawProfitCostsItem;
using mdExportWordCLSScheduleDrawItem::DrawSubTotalItem;
using mdExportWordCLSScheduleDrawItem::DrawSummaryItem;
using mdExportWordCLSScheduleDrawItem::DrawTextItem;
using mdExportWordCLSScheduleDrawItem::DrawVATItem;

/// "Rates Applied" in column 2, bold and underlined, after a blank line,
/// then the rate lines of the row's part in column 2.
void DrawRatesAppliedItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

}  // namespace mdExportWordEstimateDrawItem

}  // namespace qv
