/*
 * Draws the schedules from an export list into date, text and time columns. The bill's markers and
 * notes setting are read once, then the shared list walk hands each visible item to
 * DrawScheduleItem, which picks the row layout by item type. The initialiser, the drawing and the
 * finish run in that order; the finish shades the outer columns, which drawing would reset.
 */
#include "preview/mdExportPreviewSchedules.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/clsPROExportItemHolder.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdTimeFormatting.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

// The bill's settings that item drawing needs, copied once per drawing so that the bill is not
// asked again for each item.
struct ScheduleSettings {
  std::string estimatedMarker;
  std::string partClaimedMarker;
  bool showNotes = false;
};

void DrawScheduleItem(PreviewGrid& grid, const ScheduleSettings& s, const clsPROExportItem& item) {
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
      // The heading and text types share one layout: the item itself decides on the empty row
      // before it, bold and underline, and the two texts are joined without a space.
      PreviewAddRow(grid, item.RowBefore);
      PreviewSetText(grid, 2, item.Text + item.AdditionalText,
                     {.align = PreviewAlign::WordWrap, .bold = item.Bold, .underline = item.Underline});
      break;
    case itFeeEarnerGroupSummary:
      PreviewAddRow(grid, true);
      PreviewSetText(grid, 2, item.Text, {.align = PreviewAlign::WordWrap, .bold = true});
      break;
    case itPartyAttendance:
    case itDocumentsItem: {
      // A timed item fills all three cells of one row, so the row is added once, before the first
      // cell.
      PreviewAddRow(grid, true);
      PreviewSetText(grid, 1, item.dDate, {.align = PreviewAlign::Centre});
      PreviewSetText(grid, 2, item.Text, {.align = PreviewAlign::WordWrap});
      std::string time = TimeToWords(item.TTime);
      // Both markers can apply; the estimated one then comes first, each after a space.
      if (item.Estimated) time += " " + s.estimatedMarker;
      if (item.PartClaimed) time += " " + s.partClaimedMarker;
      PreviewSetText(grid, 3, std::move(time), {.align = PreviewAlign::Right});
      // The note number is appended to the text already written, so this must come after column 2
      // is set and before another row is added.
      if (s.showNotes && item.ContainsNotes) grid.AppendCellText(grid.Rows(), 2, " [" + item.NoteNumber + "]");
      break;
    }
    case itPageBreak:
      PreviewDrawPageBreak(grid);
      break;
    // Other item types are passed over without adding a row.
    default:
      break;
  }
}

}  // namespace

void InitSchedulesPreview(PreviewGrid& grid) {
  PreviewBeginInit(grid);
  for (long p : {15, 70, 15}) PreviewAddColumn(grid, p);
}

void DrawSchedulesPreview(PreviewGrid& grid, const clsPROBill& bill, const clsPROExportItemHolder& list,
                          clsPROPreviewJumpLinks& links) {
  const ScheduleSettings s{bill.EstimatedMarker(), bill.PartClaimedMarker(), bill.ShowNotesInBill()};
  // The lambda borrows the settings and the grid, which is enough because the list is walked
  // within this call.
  PreviewDrawExportList(grid, list, links, [&](const clsPROExportItem& item) { DrawScheduleItem(grid, s, item); });
}

void DeInitSchedulesPreview(PreviewGrid& grid) { PreviewShadedFinish(grid); }

}  // namespace qv
