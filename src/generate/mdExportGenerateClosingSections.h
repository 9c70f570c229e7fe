#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

// The three sections that close every part's content, and the passes that
// move travel and waiting and additional liability rows into them.

/// The Travel and Waiting section of the part being laid out.
void TravelAndWaitingBill(GenerationEngine& g);
/// The Additional Liabilities section of the part being laid out.
void AdditionalLiabilitiesBill(GenerationEngine& g);
/// One counsel's success fee total row per counsel of the bill, in order.
void CounselsSuccessFeeTotals(GenerationEngine& g, clsPROExportItemHolder& list);
/// The VAT section of the part being laid out: a CLS VAT row, then an inter
/// partes one.
void VATBill(GenerationEngine& g);

/// When the bill separates travel and waiting, moves every travel and
/// waiting row right behind the next travel and waiting marker (its own
/// part's), keeping their order. Always puts a rebuilt list in place.
void CompleteTravelAndWaiting(GenerationEngine& g, clsPROExportItemHolder& list);
/// Likewise for additional liabilities and their marker; counsel's success
/// fees stay where they are when the bill excepts them.
void CompleteAdditionalLiabilities(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
