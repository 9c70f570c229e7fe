#pragma once

#include <memory>

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "12 - Notes": the heading "Notes: " and the bill's file name, then the
/// bill's notes. True when the document was written whole.
bool ExportWordNotes(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
