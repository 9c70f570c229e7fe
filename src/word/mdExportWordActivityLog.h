#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "13 - Activity Log": the heading "Activity Log: " and the bill's file name,
/// then a line for each entry of the bill's activity log (date, time, user,
/// text) in the order they were made. Where the document was put, when it was
/// written whole.
WordExportResult ExportWordActivityLog(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
