/*
 * Draws the bill, the CLS schedule or the estimate into a preview grid, one export item at a time.
 * The constructor settles the layout and the column numbers from the bill's settings; Init then
 * lays out the columns and titles, Draw passes the list's items to DrawItem, and DeInit finishes
 * the grid, so they are called in that order. DrawItem looks the item's type up in a table
 * belonging to the document and hands it to one drawing method. Those methods add a row first and
 * then fill its cells.
 */
#include "preview/MoneyPreviewDrawer.h"

#include <string>

#include "generate/clsPROExportItemHolder.h"
#include "generate/mdColumnOrdering.h"
#include "model/entities/clsPROBill.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewDrawRatesApplied.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

using D = MoneyPreviewDrawer::Drawer;

// Kinds that are never set stay at Drawer::None, the enum's zero value, and draw nothing. A later
// Set replaces an earlier one, which is how the document tables change what Common gives them. The
// types are used as indexes unchecked, so they must lie below kItemTypeCount.
struct Table {
  std::array<D, kItemTypeCount> d{};
  Table& Set(std::initializer_list<std::int32_t> types, D drawer) {
    for (std::int32_t t : types) d[static_cast<std::size_t>(t)] = drawer;
    return *this;
  }
};

// The kinds every money document draws alike: the money rows in the column
// of their kind (combined time is the estimate's alone).
Table Common() {
  Table t;
  // The loop has to run before the Set calls below, which override it. Run afterwards, it would
  // put a money drawer back on any of those kinds whose traits name a money column.
  for (std::int32_t type = 0; type < kItemTypeCount; ++type) {
    const ItemMoney money = TraitsOf(type).money;
    if (money != ItemMoney::None)
      t.d[static_cast<std::size_t>(type)] = money == ItemMoney::ProfitCosts ? D::ProfitCosts : D::Disbursement;
  }
  t.Set({itCombinedTime, itFeeEarnerGroupCombinedTime}, D::None)
      .Set({itSubTotal}, D::SubTotal)
      .Set({itFixedRecoverableCostsValue}, D::FixedCosts)
      .Set({itVAT}, D::VAT)
      .Set({itPartSummaryLine, itSplitPartyTotal, itBillSummaryLine}, D::Summary)
      .Set({itPageBreak}, D::PageBreak)
      .Set({itText, itHeading, itDate, itStepDescription, itPartyAttendanceHeader, itPartyAttendance, itDocumentsItem,
            itFeeEarnerGroupSectionStart, itInterPartesHeading, itCLSHeading, itSixColumnInterPartesHeader,
            itSixColumnCLSHeader, itScheduleStart},
           D::Text);
  return t;
}

// Built on the first call and then shared by all drawers, so it must depend on nothing in a
// particular bill.
const Table& BillTable() {
  static const Table t = [] {
    Table x = Common();
    x.Set({itRatesApplied}, D::RatesApplied).Set({itCostsOfAssessment}, D::Text).Set({itNote}, D::Note);
    return x;
  }();
  return t;
}

// The estimate starts from a copy of this table, so a kind set here changes there too unless
// EstimateTable sets it again.
const Table& CLSScheduleTable() {
  static const Table t = [] {
    Table x = Common();
    x.Set({itTravelAndWaitingMarker, itAdditionalLiabilitiesMarker}, D::Text);
    return x;
  }();
  return t;
}

const Table& EstimateTable() {
  static const Table t = [] {
    Table x = CLSScheduleTable();
    // Brings back the combined time kinds that Common switched off.
    x.Set({itRatesApplied}, D::RatesApplied).Set({itCombinedTime, itFeeEarnerGroupCombinedTime}, D::ProfitCosts);
    return x;
  }();
  return t;
}

constexpr std::int32_t kNumber = PreviewAlign::Centre;
// A column title: words, drawn smaller or cut at the cell's edges when too wide.
constexpr PreviewCellStyle kTitle{.align = PreviewAlign::Centre, .bold = true, .content = PreviewContent::Words};
constexpr std::int32_t kAmount = PreviewAlign::Right;
constexpr std::int32_t kWrapped = PreviewAlign::WordWrap;

}  // namespace

// Keeps references to the grid and the bill, so both must outlive the drawer. A setting changed on
// the bill afterwards does not reach the columns or flags worked out here.
MoneyPreviewDrawer::MoneyPreviewDrawer(PreviewGrid& grid, const clsPROBill& bill, ExportDocument document)
    : grid_(grid), bill_(bill), document_(document) {
  const std::string billType = bill.BillType();
  const std::string order = bill.ColumnOrder();
  subTotals_ = bill.SubTotals();
  vatOnItems_ = bill.VATOnIndividualItems();
  // Four columns show disbursements in bold whatever the bill's own setting; there they share
  // column 4 with profit costs.
  dibsInBold_ = billType == "4 Column" || bill.ShowDibsInBold();
  // Notes are shown in the bill alone.
  showNotes_ = document == ExportDocument::Bill && bill.ShowNotesInBill();

  // The schedule and the estimate have three money columns whatever the bill's type. A bill's type
  // must match one of the names exactly; with any other, layout_ stays None, and Init shows a
  // notice instead.
  if (document != ExportDocument::Bill) {
    layout_ = Layout::ThreeColumn;
  } else if (billType == "3 Column") {
    layout_ = Layout::ThreeColumn;
  } else if (billType == "4 Column") {
    layout_ = Layout::FourColumn;
  } else if (billType == "6 Column") {
    layout_ = Layout::SixColumn;
  }
  // Both groups are filled in for each layout, but ColumnsOf and Init use group 1 for six columns
  // alone.
  for (int g = 0; g < 2; ++g) {
    const bool first = g == 1;
    Columns& c = columns_[static_cast<std::size_t>(g)];
    if (layout_ == Layout::FourColumn) {
      // Profit costs and disbursements both go to column 4 and VAT to column 5. Init also titles
      // columns 6 and 7, but no item's Columns point to them.
      c = Columns{4, 4, 5};
    } else {
      c.profitCosts = ColumnIndex(MoneyColumn::ProfitCosts, document, first, order, billType);
      c.disbursements = ColumnIndex(MoneyColumn::Disbursements, document, first, order, billType);
      c.vat = ColumnIndex(MoneyColumn::VAT, document, first, order, billType);
    }
  }
}

MoneyPreviewDrawer::Drawer MoneyPreviewDrawer::DrawerFor(std::int32_t itemType) const {
  // The type comes from the export row and indexes an array, so one outside the table is drawn as
  // nothing.
  if (itemType < 0 || itemType >= kItemTypeCount) return Drawer::None;
  const Table& t = document_ == ExportDocument::Bill          ? BillTable()
                   : document_ == ExportDocument::CLSSchedule ? CLSScheduleTable()
                                                              : EstimateTable();
  return t.d[static_cast<std::size_t>(itemType)];
}

const MoneyPreviewDrawer::Columns& MoneyPreviewDrawer::ColumnsOf(const clsPROExportItem& item) const {
  // The item's CLS flag counts in six columns alone; elsewhere such an item shares the one group.
  return columns_[layout_ == Layout::SixColumn && item.CLS ? 1 : 0];
}

void MoneyPreviewDrawer::Init() {
  PreviewBeginInit(grid_);
  auto titles = [this](const Columns& c) {
    PreviewSetText(grid_, c.disbursements, "Disburse-\r\nments", kTitle);
    PreviewSetText(grid_, c.profitCosts, "Profit\r\nCosts", kTitle);
    PreviewSetText(grid_, c.vat, "VAT", kTitle);
  };
  // PreviewSetText is given a column but no row, so in each layout the columns come first, then
  // the row, then its cells.
  switch (layout_) {
    case Layout::None:
      // A bill from elsewhere may name a layout the preview has no columns
      // for: it says so, in one column, and draws none of the bill.
      PreviewAddColumn(grid_, 100);
      PreviewAddRow(grid_, false);
      PreviewSetText(grid_, 1,
                     "The bill cannot be shown: its layout is \"" + bill_.BillType() +
                         "\", and a bill's layout must be \"3 Column\", \"4 Column\" or \"6 Column\".",
                     {.align = kWrapped, .bold = true});
      return;
    case Layout::ThreeColumn:
      // The widths of each layout add up to 100, here 7 + 53 + 4 * 10, so a wider column has to
      // take its share from another.
      for (long p : {7, 53, 10, 10, 10, 10}) PreviewAddColumn(grid_, p);
      PreviewAddRow(grid_, false);
      titles(columns_[0]);
      break;
    case Layout::FourColumn:
      for (long p : {7, 43, 10, 10, 10, 10, 10}) PreviewAddColumn(grid_, p);
      PreviewAddRow(grid_, false);
      PreviewSetText(grid_, 4, "Amount\r\nclaimed", kTitle);
      PreviewSetText(grid_, 5, "VAT", kTitle);
      PreviewSetText(grid_, 6, "Amount\r\nallowed", kTitle);
      PreviewSetText(grid_, 7, "VAT", kTitle);
      break;
    case Layout::SixColumn:
      for (long p : {7, 23, 10, 10, 10, 10, 10, 10, 10}) PreviewAddColumn(grid_, p);
      PreviewAddRow(grid_, false);
      titles(columns_[1]);
      titles(columns_[0]);
      break;
  }
}

void MoneyPreviewDrawer::Draw(const clsPROExportItemHolder& list, clsPROPreviewJumpLinks& links) {
  // Leaves the notice from Init standing alone.
  if (layout_ == Layout::None) return;
  PreviewDrawExportList(grid_, list, links, [this](const clsPROExportItem& item) { DrawItem(item); });
}

void MoneyPreviewDrawer::DeInit() {
  // Tests the same layout as Init, so the one-column notice gets the finish that suits it.
  if (layout_ == Layout::None) PreviewPlainFinish(grid_);
  else PreviewShadedFinish(grid_);
}

void MoneyPreviewDrawer::DrawItem(const clsPROExportItem& item) {
  switch (DrawerFor(item.ItemType)) {
    case Drawer::None: break;
    case Drawer::RatesApplied: DrawRatesAppliedItem(item); break;
    case Drawer::Text: DrawText(item); break;
    case Drawer::ProfitCosts: DrawProfitCosts(item); break;
    case Drawer::Disbursement: DrawDisbursement(item); break;
    case Drawer::SubTotal: DrawSubTotal(item); break;
    // Fixed costs share the summary row's drawing; the flag lets the item's bold and underline
    // reach the amount as well as the text.
    case Drawer::FixedCosts: DrawSummary(item, true); break;
    case Drawer::VAT: DrawVAT(item); break;
    case Drawer::Summary: DrawSummary(item, false); break;
    case Drawer::PageBreak: PreviewDrawPageBreak(grid_); break;
    case Drawer::Note: DrawNote(item); break;
  }
}

void MoneyPreviewDrawer::ItemNumber(const clsPROExportItem& item) {
  PreviewSetText(grid_, 1, item.ItemNumber, {.align = kNumber});
}

// The additional text is asked for by DrawText alone; the money rows show the item's text without
// it.
void MoneyPreviewDrawer::TextCell(const clsPROExportItem& item, bool withAdditional) {
  PreviewSetText(grid_, 2, withAdditional ? item.Text + item.AdditionalText : item.Text,
                 {.align = kWrapped, .bold = item.Bold, .underline = item.Underline});
}

// Appends to column 2 of the grid's last row, so it must come after the row is added and its text
// written: note number 3 adds " [3]" to the end.
void MoneyPreviewDrawer::NoteMarker(const clsPROExportItem& item) {
  if (!showNotes_ || !item.ContainsNotes) return;
  const long row = grid_.Rows();
  if (!grid_.Contains(row, 2)) return;
  grid_.AppendCellText(row, 2, " [" + item.NoteNumber + "]");
}

void MoneyPreviewDrawer::DrawText(const clsPROExportItem& item) {
  PreviewAddRow(grid_, item.RowBefore);
  TextCell(item, true);
  NoteMarker(item);
}

void MoneyPreviewDrawer::DrawProfitCosts(const clsPROExportItem& item) {
  PreviewAddRow(grid_, item.RowBefore);
  ItemNumber(item);
  TextCell(item, false);
  // With sub-totals on, the item's amount goes to column 3 without VAT, and the profit costs
  // column is left to the row DrawSubTotal adds. With them off, the amount goes straight into its
  // own column, and its VAT beside it if the bill shows VAT on items.
  if (subTotals_) {
    PreviewSetMoney(grid_, 3, item.ProfitCosts, {.align = kAmount});
  } else {
    const Columns& c = ColumnsOf(item);
    if (vatOnItems_) PreviewSetMoney(grid_, c.vat, item.VAT, {.align = kAmount});
    PreviewSetMoney(grid_, c.profitCosts, item.ProfitCosts, {.align = kAmount});
  }
  NoteMarker(item);
}

// Unlike profit costs, a disbursement shows its VAT and uses its own column whatever the sub-total
// and VAT settings, and its bold comes from dibsInBold_, not from the item.
void MoneyPreviewDrawer::DrawDisbursement(const clsPROExportItem& item) {
  PreviewAddRow(grid_, true);
  ItemNumber(item);
  PreviewSetText(grid_, 2, item.Text, {.align = kWrapped, .bold = dibsInBold_, .underline = item.Underline});
  const Columns& c = ColumnsOf(item);
  PreviewSetMoney(grid_, c.vat, item.VAT, {.align = kAmount, .bold = dibsInBold_});
  PreviewSetMoney(grid_, c.disbursements, item.Dibs, {.align = kAmount, .bold = dibsInBold_});
  NoteMarker(item);
}

void MoneyPreviewDrawer::DrawSubTotal(const clsPROExportItem& item) {
  // Without sub-totals the items already stand in the profit costs column, so this row would show
  // their amounts a second time.
  if (!subTotals_) return;
  PreviewAddRow(grid_, true);
  ItemNumber(item);
  TextCell(item, false);
  const Columns& c = ColumnsOf(item);
  if (vatOnItems_) PreviewSetMoney(grid_, c.vat, item.VAT, {.align = kAmount});
  PreviewSetMoney(grid_, c.profitCosts, item.ProfitCosts, {.align = kAmount});
}

void MoneyPreviewDrawer::DrawVAT(const clsPROExportItem& item) {
  PreviewAddRow(grid_, true);
  ItemNumber(item);
  TextCell(item, false);
  // Written whether or not the bill shows VAT on individual items.
  PreviewSetMoney(grid_, ColumnsOf(item).vat, item.VAT, {.align = kAmount});
}

// The amount goes to column 3 in all layouts, clear of the columns that ColumnsOf gives. The text
// keeps the item's bold and underline even when styled is false.
void MoneyPreviewDrawer::DrawSummary(const clsPROExportItem& item, bool styled) {
  PreviewAddRow(grid_, true);
  TextCell(item, false);
  PreviewSetMoney(grid_, 3, item.GeneralValue,
                  {.align = kAmount, .bold = styled && item.Bold, .underline = styled && item.Underline});
}

void MoneyPreviewDrawer::DrawRatesAppliedItem(const clsPROExportItem& item) {
  PreviewAddRow(grid_, true);
  PreviewSetText(grid_, 2, "Rates Applied", {.align = kWrapped, .bold = true, .underline = true});
  // An item without a part still gets its heading, with no rates under it.
  if (item.Part) DrawRatesApplied(grid_, bill_, *item.Part, 2);
}

// Column 1 carries the note's number in place of an item number, matching the bracketed marker
// that NoteMarker puts after a text. BillTable is the one table that leads here.
void MoneyPreviewDrawer::DrawNote(const clsPROExportItem& item) {
  PreviewAddRow(grid_, true);
  PreviewSetText(grid_, 1, item.NoteNumber, {.align = kNumber});
  PreviewSetText(grid_, 2, item.NoteText, {.align = kWrapped});
}

}  // namespace qv
