#pragma once

namespace qv {

class clsMSWord;
class clsPROBill;

/// The tabbed documents written from the bill's export lists.
enum class TabbedDocument { Bill, CLSSchedule, Estimate };

/// Finishes a tabbed document after its rows: the page total boxes when the
/// bill draws page totals; the column-group header tags of a 6 Column bill
/// (whose lined and unlined templates both carry them); then, with the lined
/// templates, the money column headings in the header boxes "Col1" on, in
/// the bill's column order (none for a 4 Column bill or an unknown order).
void FinishTabbedDocument(clsMSWord& word, const clsPROBill& bill, TabbedDocument document);

}  // namespace qv
