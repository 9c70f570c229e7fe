#pragma once

#include <unordered_map>
#include <utility>

#include "generate/GenerationEngine.h"
#include "generate/SummaryItemTypes.h"

namespace qv {

// The part summary block that closes each part and the bill summary block
// that closes the bill, laid down with their kinds and labels; the money
// passes fill them. Each side has lines 0 to 7, lines 8 to 11 for every
// counsel of the bill in order, then lines 12 to 20.

/// Appends the part summary block of the part being laid out.
void PartSummaryItemsBill(GenerationEngine& g);
/// Appends the bill summary block after the last part.
void BillSummaryItemsBill(GenerationEngine& g);

/// For every part with part summary "Total:" lines in the list, whether its
/// CLS line and whether its inter partes line hold an amount (first, second);
/// the last such line of a part and side in the list decides. One walk.
using PartSidesWithWork = std::unordered_map<const clsPROPart*, std::pair<bool, bool>>;
PartSidesWithWork PartsWithWork(const clsPROExportItemHolder& list);

/// Whether the part's CLS (inter partes) "Total:" line holds an amount; the
/// last such line of the part in the list decides.
bool PartContainsCLSWork(const clsPROExportItemHolder& list, const clsPROPart& part);
bool PartContainsInterPartesWork(const clsPROExportItemHolder& list, const clsPROPart& part);
/// Whether some part of the bill holds CLS work and some part inter partes
/// work.
bool BillContainsCLSAndInterPartesWork(const GenerationEngine& g, const clsPROExportItemHolder& list);

}  // namespace qv
