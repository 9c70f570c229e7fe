#pragma once

#include <cstdint>
#include <string_view>

#include "generate/ExportItemTypes.h"

namespace qv {

class clsPROBill;

/// The 1-based grid column of a money column: 3 + its place in the column
/// order ("Profit Costs - Disbursements - VAT" or "VAT - Disbursements -
/// Profit Costs"; any other order places nothing, 0), and 3 more for an
/// inter partes row of a "6 Column" bill, from the bill's ColumnOrder and
/// BillType.
std::int32_t ColumnIndex(MoneyColumn column, ExportDocument document, bool isCLS, std::string_view columnOrder,
                         std::string_view billType);

/// The same from the bill's settings.
std::int32_t ColumnIndex(MoneyColumn column, ExportDocument document, bool isCLS, const clsPROBill& bill);

}  // namespace qv
