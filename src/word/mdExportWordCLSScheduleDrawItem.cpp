#include "word/mdExportWordCLSScheduleDrawItem.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdTabbedDocument.h"

namespace qv::mdExportWordCLSScheduleDrawItem {

namespace {

constexpr long kNumberColumn = 1, kTextColumn = 2, kItemAmountColumn = 3;
/// Points the right indent of a row grows by when an amount stands in
/// column 3 beside its text: a work row in sub-totals mode, and a summary or
/// fixed-costs row, whose text would otherwise run into the amount.
constexpr long kItemAmountIndent = 50;

/// The money columns of the bill's column order; none for an order of
/// neither kind.
struct MoneyColumns {
  long vat, disbursements, profitCosts;
};
std::optional<MoneyColumns> ColumnsOf(const clsPROBill& bill) {
  const std::string order = bill.ColumnOrder();
  if (order == "VAT - Disbursements - Profit Costs") return MoneyColumns{4, 5, 6};
  if (order == "Profit Costs - Disbursements - VAT") return MoneyColumns{6, 5, 4};
  return std::nullopt;
}

/// One money cell of a row: its column, the amount, and whether it is
/// written (the tabs to it are typed either way).
struct Cell {
  long column;
  Money amount;
  bool written;
};

void MoveTo(clsMSWord& word, long column) { word.MoveColumns(column - word.TabColumn()); }

/// Types the cells left to right, each counted in the page totals.
void MoneyCells(clsMSWord& word, std::initializer_list<Cell> cells, bool bold) {
  for (long column = kItemAmountColumn + 1; column <= kItemAmountColumn + 3; ++column)
    for (const Cell& cell : cells) {
      if (cell.column != column) continue;
      MoveTo(word, column);
      if (cell.written) word.SetText(cell.amount.ToText(4), bold, false, true, true);
    }
}

/// Starts the row and writes the item number (when numbered) and the text.
void NumberAndText(const clsPROExportItem& item, clsMSWord& word, bool numbered, bool bold, bool underline) {
  if (numbered) {
    MoveTo(word, kNumberColumn);
    if (!item.ItemNumber.empty()) word.SetText(item.ItemNumber, false, false, false, false);
  }
  MoveTo(word, kTextColumn);
  word.SetText(item.Text, bold, underline, false, false);
}

void ItemAmount(clsMSWord& word, const Money& amount, bool bold, bool underline) {
  MoveTo(word, kItemAmountColumn);
  word.SetText(amount.ToText(4), bold, underline, true, false);
}

}  // namespace

void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) {
  word.AddRow(item.RowBefore);
  if (IsHeadingRow(item.ItemType)) word.KeepWithNext();
  MoveTo(word, kTextColumn);
  word.SetText(item.Text + item.AdditionalText, item.Bold, item.Underline, false, false);
}

void DrawProfitCostsItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  word.AddRow(item.RowBefore);
  if (bill.SubTotals()) {
    word.MoveRightIndent(kItemAmountIndent);
    NumberAndText(item, word, true, item.Bold, item.Underline);
    ItemAmount(word, item.ProfitCosts, false, false);
    return;
  }
  NumberAndText(item, word, true, item.Bold, item.Underline);
  if (const auto c = ColumnsOf(bill))
    MoneyCells(word, {{c->vat, item.VAT, bill.VATOnIndividualItems()}, {c->profitCosts, item.ProfitCosts, true}},
               false);
}

void DrawDisbursementItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  const bool bold = ShowDisbursementsInBold(bill);
  word.AddRow(true);
  NumberAndText(item, word, true, bold, item.Underline);
  if (const auto c = ColumnsOf(bill))
    MoneyCells(word, {{c->vat, item.VAT, true}, {c->disbursements, item.Dibs, true}}, bold);
}

void DrawSubTotalItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  if (!bill.SubTotals()) return;
  KeepWithRowAbove(item, word);
  word.AddRow(true);
  NumberAndText(item, word, true, item.Bold, item.Underline);
  if (const auto c = ColumnsOf(bill))
    MoneyCells(word, {{c->vat, item.VAT, bill.VATOnIndividualItems()}, {c->profitCosts, item.ProfitCosts, true}},
               false);
}

void DrawVATItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  word.AddRow(true);
  NumberAndText(item, word, true, item.Bold, item.Underline);
  if (const auto c = ColumnsOf(bill)) MoneyCells(word, {{c->vat, item.VAT, true}}, false);
}

void DrawSummaryItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) {
  KeepWithRowAbove(item, word);
  word.AddRow(true);
  word.MoveRightIndent(kItemAmountIndent);
  NumberAndText(item, word, false, item.Bold, item.Underline);
  ItemAmount(word, item.GeneralValue, false, false);
}

void DrawFixedCostsItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill&) {
  word.AddRow(true);
  word.MoveRightIndent(kItemAmountIndent);
  NumberAndText(item, word, false, item.Bold, item.Underline);
  ItemAmount(word, item.GeneralValue, item.Bold, item.Underline);
}

}  // namespace qv::mdExportWordCLSScheduleDrawItem
