#pragma once

#include <cstdint>

namespace qv {

class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// Whether a text row of that kind heads the rows after it (a part, a date,
/// a step's description, a party, a group, a side's heading): such a row is
/// kept on the page of the row that follows it.
bool IsHeadingRow(std::int32_t itemType);

/// Called before a row starts: keeps it on the page of the row before it
/// when it closes what stands above it (a subtotal; in a summary its total,
/// a VAT line, which is the VAT on the line above, and a share of a split
/// part), so that no page begins with such a row and a summary never ends
/// on a page of its own. Nothing at the top of the document or of a page.
void KeepWithRowAbove(const clsPROExportItem& item, clsMSWord& word);

/// The tabbed documents written from the bill's export lists.
enum class TabbedDocument { Bill, CLSSchedule, Estimate };

/// Finishes a tabbed document after its rows: the page total boxes when the
/// bill draws page totals; the column-group header tags of a 6 Column bill
/// (whose lined and unlined templates both carry them); then, with the lined
/// templates, the money column headings in the header boxes "Col1" on, in
/// the bill's column order (none for a 4 Column bill or an unknown order).
void FinishTabbedDocument(clsMSWord& word, const clsPROBill& bill, TabbedDocument document);

}  // namespace qv
