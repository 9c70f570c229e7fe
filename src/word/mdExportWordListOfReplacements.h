#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "15 - List of Replacements": a line for each typing replacement of the
/// preferences (what is typed, what it becomes), in their own order; the
/// bill is not read. Where the document was put, when it was written whole.
WordExportResult ExportWordListOfReplacements(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
