#pragma once

namespace qv {

class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// The row drawers of the CLS schedule's Word document, which the estimate
/// uses too. A row is one paragraph: column 1 the item number, 2 the text,
/// 3 the item amount (profit costs when the bill shows subtotals, and the
/// single amount of summary and fixed costs rows), 4 to 6 the money columns
/// in the bill's column order. Tabs are typed to every cell of a row's
/// sequence whether or not the cell is written, so that an amount left out
/// never moves the next one; with a column order of neither kind nothing is
/// typed into the money columns. Money in the money columns counts in the
/// page totals, money in column 3 never does.
namespace mdExportWordCLSScheduleDrawItem {

/// Text and heading rows: the text and its additional text in column 2.
void DrawTextItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// Work rows: number, text and the profit costs, in column 3 with the
/// right indent 50 pt larger when the bill shows subtotals, else in the
/// money columns with the VAT when the bill puts VAT on each item.
void DrawProfitCostsItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// Disbursement rows: number, text, VAT and disbursement, bold when the
/// bill shows disbursements in bold.
void DrawDisbursementItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// Subtotal rows, only when the bill shows subtotals.
void DrawSubTotalItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
void DrawVATItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// Summary lines: the text and the amount in column 3.
void DrawSummaryItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);
/// The fixed recoverable costs value: as a summary line, the amount in the
/// row's bold and underline.
void DrawFixedCostsItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

}  // namespace mdExportWordCLSScheduleDrawItem

}  // namespace qv
