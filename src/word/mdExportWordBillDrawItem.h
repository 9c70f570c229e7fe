#pragma once

#include <string>

namespace qv {

class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// The row drawers of the Word bill. A row begins with the wrapper's AddRow
/// and its columns are the template's tab stops: column k is the position
/// after k tabs, 1 the item number, 2 the text, 3 the item amount in
/// sub-totals mode and the summary amounts, 4 on the money columns in the
/// bill's column order (Layout). Each drawer writes one row at the end of the
/// document (a rates-applied row writes a block) and moves between columns
/// by the difference, never by tabs inside a text.
namespace mdExportWordBillDrawItem {

/// The bill's settings its rows are drawn by, read once for a document.
struct Layout {
  /// The tab columns of a row's three amounts; 0 where none is written.
  struct Columns {
    long profitCosts = 0;
    long disbursements = 0;
    long vat = 0;
  };

  explicit Layout(const clsPROBill& bill);

  /// The columns of a row: in a 6 Column bill those of its group, the CLS
  /// columns (4 to 6) or the inter partes ones (7 to 9).
  const Columns& ColumnsOf(const clsPROExportItem& item) const;

  const clsPROBill& bill;
  std::string billType;
  bool subTotals = false;
  bool vatOnIndividualItems = false;
  bool showNotesInBill = false;
  /// Disbursement text and amounts in bold (a 4 Column bill, or asked for).
  bool disbursementsInBold = false;
  /// "3 Column" and "6 Column" place by ColumnOrder, "4 Column" always in 4
  /// and 5; another layout or column order writes numbers and texts alone.
  Columns cls;
  Columns interPartes;
};

/// " [" note number "]" in superscript, plain, right after the row's text in
/// its column, when the row carries notes and the bill shows them.
void DrawNoteMarker(const clsPROExportItem& item, clsMSWord& word, bool showNotesInBill);
void DrawNoteMarker(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

/// Text and additional text in column 2 with the row's bold and underline.
void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// Work rows: with sub-totals, the profit costs in column 3 (the row's right
/// indent 50 pt larger, not counted); without, the profit costs and, when
/// VAT goes on individual items, the VAT in their money columns, counted.
void DrawProfitCostsItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// VAT and disbursement in their money columns, always both, counted.
void DrawDisbursementItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// Only with sub-totals: profit costs (and VAT on individual items), counted.
void DrawSubTotalItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// The VAT in the VAT column of the row's group, counted.
void DrawVATItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// Part and bill summary lines: the value in column 3, plain, not counted.
void DrawSummaryItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// The fixed costs value in column 3 with the row's styles, not counted.
void DrawFixedCostsItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// "Rates Applied", then the rates of the row's part two tab stops in.
void DrawRatesAppliedItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);
/// A note row at the end of the bill: its number and its text, plain.
void DrawNoteItem(const clsPROExportItem& item, clsMSWord& word, const Layout& layout);

}  // namespace mdExportWordBillDrawItem
}  // namespace qv
