/*
 * Turns generated export rows into tabbed Word rows, one drawer for each group of row kinds. A
 * Layout is built from the bill first and settles which tab column takes which amount; the drawers
 * then need only the row, the wrapper and that Layout. A drawer starts its row with AddRow and
 * fills it strictly from left to right, because the wrapper holds the current tab column and
 * MoveTo types just the difference. Amounts in the money columns pass through CountedCells and
 * enter the page totals, while amounts in column 3 are written uncounted.
 */
#include "word/mdExportWordBillDrawItem.h"

#include <algorithm>
#include <array>

#include "generate/clsPROExportItem.h"
#include "generate/mdColumnOrdering.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordNarrative.h"
#include "word/mdTabbedDocument.h"

namespace qv::mdExportWordBillDrawItem {

namespace {

constexpr long kNumberColumn = 1;
constexpr long kTextColumn = 2;
constexpr long kItemAmountColumn = 3;
/// Points the right indent of a row grows by when an amount stands in
/// column 3 beside its text: a work row in sub-totals mode, and a summary or
/// fixed-costs row, whose text would otherwise run into the amount.
constexpr long kItemAmountIndent = 50;

/// Moves on to the column (never back).
void MoveTo(clsMSWord& word, long column) { word.MoveColumns(column - word.TabColumn()); }

// A row without a number types nothing here, not even the tab. The Text call that follows measures
// from wherever the row stands, so the text still lands in column 2.
void ItemNumber(const clsPROExportItem& item, clsMSWord& word) {
  if (item.ItemNumber.empty()) return;
  MoveTo(word, kNumberColumn);
  word.SetText(item.ItemNumber, false, false, false, false);
}

void Text(clsMSWord& word, const std::string& text, bool bold, bool underline) {
  MoveTo(word, kTextColumn);
  word.SetText(text, bold, underline, false, false);
}

/// The decimal text of an amount as the wrapper reads it.
std::string AmountText(const Money& amount) { return amount.ToText(4); }

/// An amount of a money column, to be written counted in the page totals.
struct Cell {
  // Zero or less means the row has no place for this amount, and CountedCells skips it.
  long column;
  Money amount;
};

/// The cells from left to right; those without a column are left out.
template <std::size_t N>
void CountedCells(clsMSWord& word, std::array<Cell, N> cells, bool bold) {
  // Callers list cells by meaning while the bill's column order decides their position. With
  // profit costs in 6 and VAT in 4, the VAT has to be typed first, since tabs only lead forward.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });
  for (const Cell& cell : cells) {
    // A skipped cell types no tab either. The next cell is not displaced by that, because MoveTo
    // works out its distance from the column actually reached.
    if (cell.column <= 0) continue;
    MoveTo(word, cell.column);
    word.SetText(AmountText(cell.amount), bold, false, true, true);
  }
}

// In a "4 Column" bill profit costs and disbursements share column 4 and VAT takes 5, whatever the
// column order says, so that case is tested first. An unknown layout or order gives three zeros,
// which CountedCells turns into a row without money.
Layout::Columns ColumnsFor(const std::string& billType, const std::string& order, bool isCLS) {
  if (billType == "4 Column") return {4, 4, 5};
  const bool knownType = billType == "3 Column" || billType == "6 Column";
  const bool knownOrder =
      order == "VAT - Disbursements - Profit Costs" || order == "Profit Costs - Disbursements - VAT";
  if (!knownType || !knownOrder) return {};
  return {ColumnIndex(MoneyColumn::ProfitCosts, ExportDocument::Bill, isCLS, order, billType),
          ColumnIndex(MoneyColumn::Disbursements, ExportDocument::Bill, isCLS, order, billType),
          ColumnIndex(MoneyColumn::VAT, ExportDocument::Bill, isCLS, order, billType)};
}

}  // namespace

// Keeps a reference to the bill, which must therefore outlive the Layout; the settings are copied
// and do not follow later changes to the bill. Both column sets are worked out here because CLS
// and inter partes rows can stand in the same list.
Layout::Layout(const clsPROBill& b) : bill(b), billType(b.BillType()) {
  subTotals = b.SubTotals();
  vatOnIndividualItems = b.VATOnIndividualItems();
  showNotesInBill = b.ShowNotesInBill();
  disbursementsInBold = ShowDisbursementsInBold(b);
  const std::string order = b.ColumnOrder();
  cls = ColumnsFor(billType, order, true);
  interPartes = ColumnsFor(billType, order, false);
}

const Layout::Columns& Layout::ColumnsOf(const clsPROExportItem& item) const {
  return item.CLS ? cls : interPartes;
}

// Has to follow the row's text directly, before any move to an amount, as it writes at the current
// position. Note number 3 gives " [3]"; the superscript is ended at once so that the amounts after
// it are not raised.
void DrawNoteMarker(const clsPROExportItem& item, clsMSWord& word, bool showNotesInBill) {
  if (!item.ContainsNotes || !showNotesInBill) return;
  word.StartSuperScript();
  word.SetText(" [" + item.NoteNumber + "]", false, false, false, false);
  word.EndSuperScript();
}

void DrawNoteMarker(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  DrawNoteMarker(item, word, bill.ShowNotesInBill());
}

void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  word.AddRow(item.RowBefore);
  // Applies to the row just begun, so it comes after AddRow: a heading should not be left alone at
  // the foot of a page.
  if (IsHeadingRow(item.ItemType)) word.KeepWithNext();
  Text(word, item.Text + item.AdditionalText, item.Bold, item.Underline);
  DrawNoteMarker(item, word, layout.showNotesInBill);
}

void DrawProfitCostsItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  word.AddRow(item.RowBefore);
  // Widened only in this mode, because only here does an amount stand in column 3, right beside
  // the text.
  if (layout.subTotals) word.MoveRightIndent(kItemAmountIndent);
  ItemNumber(item, word);
  Text(word, item.Text, item.Bold, item.Underline);
  DrawNoteMarker(item, word, layout.showNotesInBill);
  if (layout.subTotals) {
    // The subtotal rows carry the money of the columns.
    MoveTo(word, kItemAmountColumn);
    word.SetText(AmountText(item.ProfitCosts), false, false, true, false);
    return;
  }
  const Layout::Columns& c = layout.ColumnsOf(item);
  // Column 0 is how the VAT is left out when it does not go on individual items. With profit costs
  // in 6, the cells are then 6 and 0: the sort puts 0 first, it is skipped, and the row moves from
  // column 2 to 6 by four tabs.
  CountedCells(word, std::array<Cell, 2>{{{c.profitCosts, item.ProfitCosts},
                                          {layout.vatOnIndividualItems ? c.vat : 0, item.VAT}}},
               false);
}

void DrawDisbursementItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  word.AddRow(true);
  ItemNumber(item, word);
  Text(word, item.Text, layout.disbursementsInBold, item.Underline);
  DrawNoteMarker(item, word, layout.showNotesInBill);
  const Layout::Columns& c = layout.ColumnsOf(item);
  // Unlike a work row, this does not ask whether VAT goes on individual items. The amounts share
  // the bold setting of the text, which comes from the bill and not from the row.
  CountedCells(word, std::array<Cell, 2>{{{c.vat, item.VAT}, {c.disbursements, item.Dibs}}},
               layout.disbursementsInBold);
}

void DrawSubTotalItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  // Leaves before KeepWithRowAbove, so that a bill without sub-totals neither gains a row nor
  // changes the one above.
  if (!layout.subTotals) return;
  // Called before AddRow, while the row above is still the last one in the document.
  KeepWithRowAbove(item, word);
  word.AddRow(true);
  ItemNumber(item, word);
  Text(word, item.Text, item.Bold, item.Underline);
  const Layout::Columns& c = layout.ColumnsOf(item);
  CountedCells(word, std::array<Cell, 2>{{{c.profitCosts, item.ProfitCosts},
                                          {layout.vatOnIndividualItems ? c.vat : 0, item.VAT}}},
               false);
}

void DrawVATItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  word.AddRow(true);
  ItemNumber(item, word);
  Text(word, item.Text, item.Bold, item.Underline);
  // With no VAT column in the layout the cell is skipped, and number and text stand alone.
  CountedCells(word, std::array<Cell, 1>{{{layout.ColumnsOf(item).vat, item.VAT}}}, false);
}

void DrawSummaryItem(const clsPROExportItem& item, clsMSWord& word, const Layout&) {
  KeepWithRowAbove(item, word);
  word.AddRow(true);
  word.MoveRightIndent(kItemAmountIndent);
  Text(word, item.Text, item.Bold, item.Underline);
  MoveTo(word, kItemAmountColumn);
  // The amount stays plain even when the text is bold or underlined; DrawFixedCostsItem differs in
  // passing the row's styles on to it.
  word.SetText(AmountText(item.GeneralValue), false, false, true, false);
}

void DrawFixedCostsItem(const clsPROExportItem& item, clsMSWord& word, const Layout&) {
  word.AddRow(true);
  word.MoveRightIndent(kItemAmountIndent);
  Text(word, item.Text, item.Bold, item.Underline);
  MoveTo(word, kItemAmountColumn);
  word.SetText(AmountText(item.GeneralValue), item.Bold, item.Underline, true, false);
}

void DrawRatesAppliedItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout) {
  word.AddRow(true);
  // The heading is fixed wording; the row's own text and styles are not used.
  Text(word, "Rates Applied", true, true);
  word.KeepWithNext();
  // A row made from a file may have lost its part: the heading stands alone.
  if (item.Part) mdExportWordDrawRatesApplied::DrawRatesApplied(word, layout.bill, *item.Part, kTextColumn);
}

void DrawNoteItem(const clsPROExportItem& item, clsMSWord& word, const Layout&) {
  word.AddRow(true);
  MoveTo(word, kNumberColumn);
  // The same NoteNumber that DrawNoteMarker puts in brackets, here without them, so that a reader
  // can match marker and note.
  word.SetText(item.NoteNumber, false, false, false, false);
  Text(word, item.NoteText, false, false);
}

}  // namespace qv::mdExportWordBillDrawItem
