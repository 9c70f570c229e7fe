#pragma once

#include <cstdint>

#include "generate/GenerationEngine.h"

namespace qv {

class clsPRODisbursement;

/// The one summary line a disbursement's amount and VAT are counted on: a
/// counsel's fee, else an additional liability, else a bill fee, else
/// another disbursement (stCounselsFee, stAdditionalLiabilities, stBillFee
/// or stDisbursements). A disbursement carrying several of these marks is
/// counted once, on the first that applies.
std::int32_t DisbursementSummaryLine(const clsPRODisbursement& disbursement);

/// Gives every part summary line its amount: the money of the part's rows
/// gathered by kind and side, success fees and bill-fee work moved out of
/// the profit costs, success fees and additional liabilities folded into
/// their main lines unless the bill asks for extended summaries, and the
/// part's limits applied to the profit costs and the total (the inter partes
/// limits not on the CLS schedule).
void CompletePartSummaryItems(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);

/// Gives every bill summary line the sum of the part summary lines of its
/// kind and side, shows the inter partes and CLS headings only when the bill
/// holds both kinds of work, and leaves the sums in BillSummaryTotals.
void CompleteBillSummaryItems(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
