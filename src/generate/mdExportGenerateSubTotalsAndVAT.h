#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

// The passes that close the sections of every part: subtotals of profit
// costs, then the VAT of rows, subtotals and each part's VAT rows. Running
// sums are kept per side (CLS or inter partes) across the whole list; an
// ignored row is absent, a hidden row counts.

/// Each subtotal row takes the profit costs of its side (each row's to
/// pence) since the previous subtotal row of that side.
void CompleteSubTotals(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
/// Gives every profit-costs row its VAT, each subtotal row the plain sum of
/// its rows' VAT, and each VAT row its side's VAT to pence. Rows of
/// disbursement money keep the VAT of their disbursement, whatever its sign.
/// The CLS schedule sends CLS VAT to the inter partes VAT rows.
void CompleteVATTotals(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);

}  // namespace qv
