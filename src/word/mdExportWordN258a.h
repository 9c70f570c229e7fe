#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "02 - N258a", the request for detailed assessment of legal aid costs: the
/// tags of its template replaced from the bill's court forms data; no
/// generation. Where the form was put, when it was written whole; a fee that is
/// not an amount, or a court time that is not hours and minutes where the
/// hearing request needs it, is reported and no form is written.
WordExportResult ExportWordN258a(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
