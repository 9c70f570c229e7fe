#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "12 - Notes": the heading "Notes: " and the bill's file name, then the
/// bill's notes. Where the document was put, when it was written whole.
WordExportResult ExportWordNotes(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
