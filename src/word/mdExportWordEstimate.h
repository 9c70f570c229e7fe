#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// Writes "07 - Estimate" from the estimate's export list into a copy of the
/// "Estimate Lined" or "Estimate Unlined" template, as the CLS schedule is
/// written (see ExportWordCLSSchedule). Where the document was put, when it was
/// written whole.
WordExportResult ExportWordEstimate(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Sends a row of the estimate to its drawer: as the CLS schedule does, and
/// besides the rates applied of a part and the combined time rows, which
/// are drawn as work rows.
void DrawEstimateItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

}  // namespace qv
