#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

// The uplifts on profit costs and the totals of the success fees. Each pass
// walks the list once and neither adds, moves nor removes a row; ignored
// rows are skipped, hidden rows count.

/// Fills each inter partes solicitor's success fee row with the part's rate
/// of the inter partes profit costs since the previous one (both to pence),
/// and the success fee on the bill-fee attendances among them; alike on
/// every document.
void CompleteSolicitorsSuccessFees(GenerationEngine& g, clsPROExportItemHolder& list);
/// When the bill separates additional liabilities: hides the solicitor's
/// success fee rows and totals them into the next total row.
void CompleteSolicitorsSuccessFeeTotal(GenerationEngine& g, clsPROExportItemHolder& list);
/// When the bill separates additional liabilities (and does not except
/// counsel's success fees): hides the counsel's success fee rows and totals
/// them, per counsel, into that counsel's next total row.
void CompleteCounselsSuccessFeeTotals(GenerationEngine& g, clsPROExportItemHolder& list);
/// Fills each care and conduct row with the part's rate of its side's
/// profit costs since the previous one, to four places.
void CompleteCareAndConduct(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
