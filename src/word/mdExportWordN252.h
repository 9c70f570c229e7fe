#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "01 - N252", the notice of commencement: the tags of its template replaced
/// from the bill's court forms data, the receiving party's solicitor (of the
/// bill's last part) and the inter partes total of the bill generated afresh,
/// with the fees added to it. Where the form was put, when it was written
/// whole; a fee that is not an amount, or a bill that cannot be generated, is
/// reported and no form is written.
WordExportResult ExportWordN252(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
