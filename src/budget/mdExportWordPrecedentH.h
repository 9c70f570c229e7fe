#pragma once

#include <memory>
#include <vector>

#include "budget/mdBudgetReplacements.h"

namespace qv {

class GenerationEngine;
class clsPROBill;
class clsPROHBExportItemHolder;

/// The tags of the Precedent H document in the order they are replaced,
/// with their values from the budget and the bill: the header with the
/// summary table's totals, the fee-earner groups, counsel, each of the 24
/// phases with its groups, then the first 13 expert fee rows and their
/// totals. Blank slots give empty values.
std::vector<BudgetReplacement> PrecedentHReplacements(const clsPROHBExportItemHolder& model, const clsPROBill& bill);

/// Writes the Precedent H document of the bill ("Precedent H.docx" in its
/// export folder) from a budget made afresh into g. Where the document was
/// put, when it was written whole; a failure is reported, never thrown.
WordExportResult ExportWordPrecedentH(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
