#pragma once

namespace qv {

class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// The row drawers of the schedules' Word document: column 1 the date,
/// 2 the description and every heading, 3 the time. No amounts.
namespace mdExportWordSchedulesDrawItem {

/// Titles and headings: the text and its additional text in column 2.
void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// A party attendance or documents item: date, text with its note marker,
/// and the time in words followed by the estimated and part claimed
/// markers that apply, each after a space.
void DrawWorkItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// A group summary: its text in bold in column 2.
void DrawGroupSummaryItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

}  // namespace mdExportWordSchedulesDrawItem

}  // namespace qv
