#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// Writes "08 - Schedules" from the schedules' export list of the bill
/// into a copy of the "Schedules" template, every row through
/// DrawSchedulesItem: no page totals, no headings, and no page break but
/// those of the list. Where the document was put, when it was written whole;
/// when the list cannot be made (already reported) no document is left at
/// its name.
WordExportResult ExportWordSchedules(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Sends a row of the schedules to its drawer; hidden and ignored rows,
/// and the kinds the schedules do not show, write nothing.
void DrawSchedulesItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

}  // namespace qv
