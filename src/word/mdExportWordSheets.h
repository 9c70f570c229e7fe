#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// The cover sheets of a bill in Word, each typed into a copy of its template
/// from the lines the user set up for it: the header lines (the sheet's header,
/// the court, "Claim No. " and the claim number), then the sheet's lines in the
/// user's order. Where the document was put, when it was written whole. The
/// sheets read the bill only; no generation runs.
///
/// "03 - Front Sheet": the header, and the narrative block after the lines when
/// the bill puts its narrative on the front sheet (a rate of that block beyond
/// the range of money is reported, and the sheet is not whole).
WordExportResult ExportWordFrontSheet(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);
/// "05 - CLS Schedule Front Sheet", on the front sheet's template; never
/// the header.
WordExportResult ExportWordCLSScheduleFrontSheet(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);
/// "10 - Back Sheet": the header, then the back sheet's lines.
WordExportResult ExportWordBackSheet(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
