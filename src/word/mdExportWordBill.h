#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "word/PlacedDocument.h"
#include "word/mdExportWordBillDrawItem.h"

namespace qv {

class GenerationEngine;
class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// The bill template of a layout, lined or unlined ("Bill 3 Column Lined");
/// empty for a layout that is none of "3 Column", "4 Column", "6 Column".
std::string BillTemplateName(const std::string& billType, bool lined);

/// The drawer of a kind of row in the Word bill; none for a kind the bill
/// does not write (part start and end, markers, bookends, the bill summary
/// start, numbers that name no kind).
using BillItemDrawer = void (*)(const clsPROExportItem&, clsMSWord&, const mdExportWordBillDrawItem::Layout&);
BillItemDrawer BillItemDrawerFor(std::int32_t itemType);

/// Writes one row of the bill's export list through the drawer of its kind;
/// nothing for a hidden or ignored row.
void DrawBillItem(const clsPROExportItem& item, clsMSWord& word, const mdExportWordBillDrawItem::Layout& layout);

/// Writes the bill of costs into "04 - Bill" from the template of its layout:
/// the narrative block (and a page break after it) unless the narrative goes
/// on the front sheet, every row of the generated list, the page summaries
/// right after the start of the bill summary and the page total boxes when
/// the bill draws page totals, and the column headings of the lined
/// templates. Where the document was put, when it was written whole. A layout
/// without a template is reported naming it, and no document is written; a
/// generation that could not complete or a rate beyond the range of money is
/// reported, and the unfinished document removed.
WordExportResult ExportWordBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
