/*
 * Turns a money column into a grid column by comparing the order and type settings as exact text,
 * so a different spelling counts as no match. The overload taking a bill reads both settings from
 * it and passes them on.
 */
#include "generate/mdColumnOrdering.h"

#include "model/entities/clsPROBill.h"

namespace qv {

std::int32_t ColumnIndex(MoneyColumn column, ExportDocument document, bool isCLS, std::string_view columnOrder,
                         std::string_view billType) {
  std::int32_t position = 0;
  if (columnOrder == "Profit Costs - Disbursements - VAT") {
    switch (column) {
      case MoneyColumn::ProfitCosts: position = 1; break;
      case MoneyColumn::Disbursements: position = 2; break;
      case MoneyColumn::VAT: position = 3; break;
    }
  } else if (columnOrder == "VAT - Disbursements - Profit Costs") {
    switch (column) {
      case MoneyColumn::ProfitCosts: position = 3; break;
      case MoneyColumn::Disbursements: position = 2; break;
      case MoneyColumn::VAT: position = 1; break;
    }
  }
  // VAT placed first gives 3 + 1 = 4, or 7 with the shift below; an unmatched order gives all
  // three columns the same number.
  std::int32_t result = 3 + position;
  if (billType == "6 Column" && document == ExportDocument::Bill && !isCLS) result += 3;
  return result;
}

std::int32_t ColumnIndex(MoneyColumn column, ExportDocument document, bool isCLS, const clsPROBill& bill) {
  return ColumnIndex(column, document, isCLS, bill.ColumnOrder(), bill.BillType());
}

}  // namespace qv
