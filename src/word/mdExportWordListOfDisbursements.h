#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// The document whose disbursements are listed (the export dialog's two
/// exclusive ticks).
enum class DisbursementsBasis : long { Bill = 0, Estimate = 2 };

/// "14 - List of Disbursements": the heading "List of Disbursements: " and the
/// bill's file name, then each disbursement and counsel's success fee of the
/// bill (or of the estimate), generated afresh, in its order: number, text,
/// amount and VAT (a zero amount left empty). Where the document was put, when
/// it was written whole; none, writing nothing, when the list could not be
/// generated (already reported).
WordExportResult ExportWordListOfDisbursements(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                               DisbursementsBasis basis);

}  // namespace qv
