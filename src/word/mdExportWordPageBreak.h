#pragma once

namespace qv {

class clsMSWord;
class clsPROExportItem;

/// The page-break row of the tabbed documents (bill, schedules, CLS
/// schedule, estimate): a page break, after which the first row of the new
/// page has no blank line before it. The row's fields are not read.
void DrawPageBreakItem(const clsPROExportItem& item, clsMSWord& word);

}  // namespace qv
