/*
 * Turns one row of the schedules into tabbed text. Text rows and group summaries start two columns
 * in, while work rows fill date, description and time from the first column on. Each drawer opens
 * its own row before moving across it.
 */
#include "word/mdExportWordSchedulesDrawItem.h"

#include <string>

#include "generate/clsPROExportItem.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdTimeFormatting.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordBillDrawItem.h"
#include "word/mdTabbedDocument.h"

namespace qv::mdExportWordSchedulesDrawItem {

void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) {
  word.AddRow(item.RowBefore);
  if (IsHeadingRow(item.ItemType)) word.KeepWithNext();
  word.MoveColumns(2);
  // The two texts are joined with nothing between them, so any space must be in the fields
  // themselves.
  word.SetText(item.Text + item.AdditionalText, item.Bold, item.Underline, false, false);
}

void DrawWorkItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  word.AddRow(true);
  word.NextColumn();
  word.SetText(item.dDate, false, false, false, false);
  word.NextColumn();
  word.SetText(item.Text, false, false, false, false);
  // Called before the move to the time column, so the marker stands with the description.
  mdExportWordBillDrawItem::DrawNoteMarker(item, word, bill);
  word.NextColumn();
  std::string time = TimeToWords(item.TTime);
  // A row that is both estimated and part claimed shows both markers after the time, in this
  // order.
  if (item.Estimated) time += " " + bill.EstimatedMarker();
  if (item.PartClaimed) time += " " + bill.PartClaimedMarker();
  word.SetText(time, false, false, false, false);
}

void DrawGroupSummaryItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) {
  word.AddRow(true);
  word.MoveColumns(2);
  word.SetText(item.Text, true, false, false, false);
}

}  // namespace qv::mdExportWordSchedulesDrawItem
