#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

/// One empty split party total row per split party of the part being laid
/// out, in the user's order, whether or not the part is split.
void SplitPartyTotalsBill(GenerationEngine& g);

/// Fills the split party total rows of split parts: "<percent>% payable by
/// <name>" and that percentage of the part's inter partes "Total:" line
/// standing before them, to four decimal places.
void CompleteSplitPartyTotals(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
