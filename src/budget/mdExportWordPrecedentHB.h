#pragma once

#include <memory>
#include <vector>

#include "budget/mdBudgetReplacements.h"

namespace qv {

class GenerationEngine;
class clsPROBill;
class clsPROHBExportItemHolder;

/// The 945 tags of the Precedent HB document in the order they are
/// replaced, with their values from the budget and the bill: the header,
/// the fee-earner groups, counsel, then each of the 24 phases with its
/// groups. Blank slots give empty values; each phase's assumptions are
/// pointed to on page 6 to 9, six phases a page.
std::vector<BudgetReplacement> PrecedentHBReplacements(const clsPROHBExportItemHolder& model, const clsPROBill& bill);

/// Writes the Precedent HB document of the bill ("Precedent HB.docx" in its
/// export folder) from a budget made afresh into g. Where the document was
/// put, when it was written whole; a failure is reported, never thrown.
WordExportResult ExportWordPrecedentHB(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
