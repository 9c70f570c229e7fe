#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "09 - Certificates": every certificate set of the bill on a page of its own,
/// each certificate's name in bold above its wording, then the signature line
/// in bold, the set's signatory and, a line below, the date line in bold. The
/// set names are not printed; a bill without sets leaves the template's copy as
/// it is. Where the document was put, when it was written whole.
WordExportResult ExportWordCertificates(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// The line the signatory signs on: "Signed" and 49 times a full stop and a
/// blank.
extern const char* const kCertificateSignatureLine;

/// The line the date is written on: "Dated" and 24 times a full stop and a
/// blank.
extern const char* const kCertificateDateLine;

}  // namespace qv
