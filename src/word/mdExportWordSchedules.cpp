/*
 * Generates the bill, then sends each row of its schedules list to DrawSchedulesItem, which picks
 * a drawer by the row's type. The ready step fills the list in the engine and the write step reads
 * it from there, so the rows are only as fresh as the last successful generation.
 */
#include "word/mdExportWordSchedules.h"

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordPageBreak.h"
#include "word/mdExportWordSchedulesDrawItem.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

void DrawSchedulesItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  // Tested before the type, so a hidden page-break row does not start a new page either.
  if (!item.Visible()) return;
  namespace d = mdExportWordSchedulesDrawItem;
  switch (item.ItemType) {
    case itText:
    case itDate:
    case itStepDescription:
    case itFeeEarnerGroupSectionStart:
    case itInterPartesHeading:
    case itCLSHeading:
    case itSixColumnInterPartesHeader:
    case itSixColumnCLSHeader:
    case itScheduleStart:
      d::DrawTextItem(item, word, bill);
      break;
    case itFeeEarnerGroupSummary:
      d::DrawGroupSummaryItem(item, word, bill);
      break;
    case itPartyAttendance:
    case itDocumentsItem:
      d::DrawWorkItem(item, word, bill);
      break;
    case itPageBreak:
      DrawPageBreakItem(item, word);
      break;
    // Other kinds are passed over without a report; a new item type stays out of the schedules
    // until it is given a case here.
    default:
      break;
  }
}

WordExportResult ExportWordSchedules(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  // Must come first, as the next line dereferences the bill.
  if (!bill) return std::nullopt;
  WordExportSteps steps = BillWordExportSteps(*bill, "Schedules", "Schedules", "Schedules");
  steps.ready = [&] { return GenerateBill(g, bill); };
  steps.write = [&](clsMSWord& word) {
    const clsPROExportItemHolder& list = g.BillDocument.Schedules;
    const long n = list.ItemCount();
    for (long i = 1; i <= n; ++i) {
      ExportProgress(steps, i, list.ItemCount());
      DrawSchedulesItem(*list.Item(i), word, *bill);
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv
