/*
 * Holds the layout rules shared by the tabbed Word documents: which rows stay together across a
 * page break, and what is done to the headers once the rows are written. The row rules go by an
 * export item's type, while the finishing step goes by the bill's settings and the kind of
 * document.
 */
#include "word/mdTabbedDocument.h"

#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/clsPROExportItem.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"

namespace qv {

bool IsHeadingRow(std::int32_t itemType) {
  switch (itemType) {
    case itText:
    case itHeading:
    case itDate:
    case itStepDescription:
    case itPartyAttendanceHeader:
    case itFeeEarnerGroupSectionStart:
    case itInterPartesHeading:
    case itCLSHeading:
    case itSixColumnInterPartesHeader:
    case itSixColumnCLSHeader:
    case itScheduleStart:
      return true;
    default:
      return false;
  }
}

namespace {

// Summary lines count only when they are a total or a VAT line; other summary lines may start a
// page.
bool ClosesRowAbove(const clsPROExportItem& item) {
  switch (item.ItemType) {
    case itSubTotal:
    case itSplitPartyTotal:
      return true;
    case itPartSummaryLine:
    case itBillSummaryLine:
      return item.SummaryItemType == stTotal || IsVATLine(item.SummaryItemType);
    default:
      return false;
  }
}

}  // namespace

// Must run before the new row is begun, because the keep is set on the text already written, which
// is the row above.
void KeepWithRowAbove(const clsPROExportItem& item, clsMSWord& word) {
  if (ClosesRowAbove(item) && word.TextSinceBreak()) word.KeepWithNext();
}

// The three parts are independent: page totals and the six-column header tags are handled before
// the lined-template test, so unlined documents get them too.
void FinishTabbedDocument(clsMSWord& word, const clsPROBill& bill, TabbedDocument document) {
  const bool isBill = document == TabbedDocument::Bill;
  const std::string type = bill.BillType();
  const bool sixColumn = isBill && type == "6 Column";
  if (bill.DrawPageTotals()) word.DrawPageTotals(sixColumn);
  // Both six-column templates head their two groups of columns.
  if (sixColumn) {
    word.DoReplaceWithinHeader("{{cls header}}", bill.CLSHeader());
    word.DoReplaceWithinHeader("{{inter partes header}}", bill.InterPartesHeader());
  }
  if (!bill.UseLinedTemplates()) return;
  // Only the bill itself is held to these two types; a CLS schedule or an estimate goes on with
  // one group of headings whatever the bill type.
  if (isBill && type != "3 Column" && type != "6 Column") return;
  const std::string vat = "V.A.T", disbursements = "Disburse-\r\nments", profitCosts = "Profit\r\nCosts";
  std::vector<std::string> headings;
  if (bill.ColumnOrder() == "VAT - Disbursements - Profit Costs")
    headings = {vat, disbursements, profitCosts};
  else if (bill.ColumnOrder() == "Profit Costs - Disbursements - VAT")
    headings = {profitCosts, disbursements, vat};
  else
    return;
  const int groups = sixColumn ? 2 : 1;
  // Boxes are numbered from 1, three to a group: in a six-column bill the second group's first
  // heading has g = 1 and i = 0, giving "Col4".
  for (int g = 0; g < groups; ++g)
    for (std::size_t i = 0; i < headings.size(); ++i)
      word.EditHeaderTextbox("Col" + std::to_string(g * 3 + static_cast<int>(i) + 1), headings[i]);
}

}  // namespace qv
