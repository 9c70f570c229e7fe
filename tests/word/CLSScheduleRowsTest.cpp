// The rows of the CLS schedule's and the estimate's Word documents, drawn
// one at a time: where each amount stands, what counts in the page totals,
// and the tabs typed between the columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/clsPROExportItem.h"
#include "model/entities/clsPROBill.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordCLSScheduleDrawItem.h"

namespace qv {
namespace {

using testing::DocxFixture;
using testing::DumpDocx;
using testing::FakeContext;
using testing::TempFolder;

// The order decides the columns: the first amount named stands in column 4, disbursements in
// column 5 and the last in column 6. The drawers are given these exact texts, and any other order
// in the cases below draws no amounts.
constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";
constexpr const char* kProfitCostsFirst = "Profit Costs - Disbursements - VAT";

/// What a row wrote: the dump's lines after the template's paragraph, the
/// page totals of columns 3 to 6 ("4=1.20 6=6.00"), and by how many points
/// the last row's text column was narrowed.
struct Drawn {
  std::string rows;
  std::string counted;
  long narrowed = 0;
};

// Runs draw on a new document in a folder of its own, so no case sees another's rows or totals.
// The totals and the indent are read while the document is open, the rows only after it is saved,
// since the dump is made from the file.
Drawn Draw(const std::function<void(clsMSWord&)>& draw) {
  TempFolder dir;
  const std::string path = dir / "doc.docx";
  DocxFixture fixture;
  fixture.tabs = {454, 680, 5060, 6560, 8060, 9560};  // as the schedule's template has them
  fixture.Write(path);
  clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(path);
  draw(word);
  Drawn drawn;
  for (long column = 3; column <= 6; ++column) {
    const Money total = word.PageTotals().GetColumnTotal(column);
    // A column that adds up to zero is left out, so an empty text means that nothing was counted.
    if (!total.IsZero())
      drawn.counted += (drawn.counted.empty() ? "" : " ") + std::to_string(column) + "=" + total.ToText(2);
  }
  // The indent is in twentieths of a point: 1000 gives 50.
  drawn.narrowed = word.RowRightIndent() / 20;
  EXPECT_TRUE(word.SaveAndClose());
  drawn.rows = DumpDocx(path);
  drawn.rows.erase(0, drawn.rows.find('\n') + 1);  // the template's own paragraph
  return drawn;
}

// The amounts come in the order VAT, disbursements, profit costs, whatever the bill's column
// order. Each must be a text that Money can parse, as the result is used unchecked.
clsPROExportItem Row(ItemType type, const char* vat, const char* dibs, const char* profitCosts) {
  clsPROExportItem row;
  row.ItemType = type;
  row.ItemNumber = "1";
  row.Text = "Row";
  row.VAT = *Money::Parse(vat);
  row.Dibs = *Money::Parse(dibs);
  row.ProfitCosts = *Money::Parse(profitCosts);
  return row;
}

using Drawer = void (*)(const clsPROExportItem&, clsMSWord&, const clsPROBill&);

// Each tab moves to the next of the template's six stops. In →1→Row→→£1.20→→£6.00 the first two
// reach the number and the text, the next two pass column 3 to reach column 4, and the last two
// pass column 5 to reach column 6. An amount left out keeps its tabs when another follows it, so
// the later one stays in its column.
TEST(CLSScheduleRows, TabSequencesByColumnOrder) {
  FakeContext fake;
  namespace d = mdExportWordCLSScheduleDrawItem;
  const clsPROExportItem work = Row(itAttendance, "1.20", "0", "6.00");
  // VAT of zero is drawn as a gap, not as £0.00, even where the bill shows VAT on its items.
  const clsPROExportItem noVAT = Row(itAttendance, "0", "0", "6.00");
  const clsPROExportItem subtotal = Row(itSubTotal, "2.40", "0", "12.00");
  // Its VAT is expected even where VAT on items is off: that setting drops the VAT of work and
  // subtotal rows, not that of disbursements or of a VAT row.
  const clsPROExportItem disbursement = Row(itDisbursement, "20.00", "100.00", "0");
  const clsPROExportItem vat = Row(itVAT, "30.00", "0", "0");
  // The cases point at the rows above, which must outlive the loop. The last two fields are the
  // row's text in the dump and the page totals, as Draw gives them.
  const struct {
    const char* order;
    bool vatOnItems;
    bool subTotals;
    Drawer drawer;
    const clsPROExportItem* row;
    const char* drawn;
    const char* counted;
  } cases[] = {
      {kVATFirst, true, false, d::DrawProfitCostsItem, &work, "→1→Row→→£1.20→→£6.00", "4=1.20 6=6.00"},
      {kVATFirst, false, false, d::DrawProfitCostsItem, &work, "→1→Row→→→→£6.00", "6=6.00"},
      {kVATFirst, true, false, d::DrawProfitCostsItem, &noVAT, "→1→Row→→→→£6.00", "6=6.00"},
      {kVATFirst, true, true, d::DrawSubTotalItem, &subtotal, "→1→Row→→£2.40→→£12.00", "4=2.40 6=12.00"},
      {kVATFirst, false, true, d::DrawSubTotalItem, &subtotal, "→1→Row→→→→£12.00", "6=12.00"},
      {kVATFirst, false, false, d::DrawDisbursementItem, &disbursement, "→1→Row→→£20.00→£100.00", "4=20.00 5=100.00"},
      {kVATFirst, false, false, d::DrawVATItem, &vat, "→1→Row→→£30.00", "4=30.00"},
      {kProfitCostsFirst, true, false, d::DrawProfitCostsItem, &work, "→1→Row→→£6.00→→£1.20", "4=6.00 6=1.20"},
      {kProfitCostsFirst, false, false, d::DrawProfitCostsItem, &work, "→1→Row→→£6.00→→", "4=6.00"},
      {kProfitCostsFirst, true, true, d::DrawSubTotalItem, &subtotal, "→1→Row→→£12.00→→£2.40", "4=12.00 6=2.40"},
      {kProfitCostsFirst, false, true, d::DrawSubTotalItem, &subtotal, "→1→Row→→£12.00→→", "4=12.00"},
      {kProfitCostsFirst, true, false, d::DrawDisbursementItem, &disbursement, "→1→Row→→→£100.00→£20.00",
       "5=100.00 6=20.00"},
      {kProfitCostsFirst, true, false, d::DrawVATItem, &vat, "→1→Row→→→→£30.00", "6=30.00"},
      // An order of neither kind: nothing after the text.
      {"Disbursements first", true, false, d::DrawProfitCostsItem, &work, "→1→Row", ""},
      {"", true, true, d::DrawSubTotalItem, &subtotal, "→1→Row", ""},
      {"", true, false, d::DrawDisbursementItem, &disbursement, "→1→Row", ""},
      {"", true, false, d::DrawVATItem, &vat, "→1→Row", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " VAT on items " + (c.vatOnItems ? "on" : "off") + " row " +
                 std::to_string(c.row->ItemType));
    // A new bill for each case, so that no setting is carried over from the one before.
    clsPROBill bill;
    bill.BillType("3 Column");
    bill.ColumnOrder(c.order);
    bill.VATOnIndividualItems(c.vatOnItems);
    bill.SubTotals(c.subTotals);
    // Bold is off so that the expected texts need no style marks.
    bill.ShowDibsInBold(false);
    const Drawn drawn = Draw([&](clsMSWord& w) { c.drawer(*c.row, w, bill); });
    // The row is the first thing written, so no blank line comes ahead of it.
    EXPECT_EQ(drawn.rows, "[left ri=0] " + std::string(c.drawn) + "\n");
    EXPECT_EQ(drawn.counted, c.counted);
  }
  // Not even an unknown or empty column order may bring up a message.
  EXPECT_TRUE(fake.messages.shown.empty());
}

// Here the column order stays the same and the bill's type, its subtotals and the rows' styles
// vary. An expected text that begins with a line break has a blank line ahead of the row.
TEST(CLSScheduleRows, ColumnThreeBoldUnderlineAndBlankLines) {
  FakeContext fake;
  namespace d = mdExportWordCLSScheduleDrawItem;
  clsPROExportItem work = Row(itAttendance, "1.20", "0", "6.00");
  work.Bold = true;
  // Asks for no blank line, so the expected text starts with the row itself. The rows that leave
  // this setting alone get one.
  work.RowBefore = false;
  clsPROExportItem subtotal = Row(itSubTotal, "2.40", "0", "12.00");
  clsPROExportItem disbursement = Row(itDisbursement, "20.00", "100.00", "0");
  disbursement.Underline = true;
  // The three usual amounts are zero because this kind of row draws GeneralValue instead. Its text
  // begins with two tabs and nothing between them, which shows that the number was left out.
  clsPROExportItem summary = Row(itBillSummaryLine, "0", "0", "0");
  summary.ItemNumber = "9";  // never written
  summary.GeneralValue = *Money::Parse("250");
  summary.Bold = true;
  // Copied only after the number, the value and bold are set, so it shares them. Underline is
  // added to the copy alone, which lets the case tell that its amount follows the row's style
  // while the summary's amount stays plain.
  clsPROExportItem fixedCosts = summary;
  fixedCosts.ItemType = itFixedRecoverableCostsValue;
  fixedCosts.Underline = true;
  clsPROExportItem text = Row(itText, "0", "0", "0");
  text.Text = "Schedule 1";
  text.AdditionalText = " (Enhancements Within)";
  text.Underline = true;
  text.RowBefore = false;
  const struct {
    const char* name;
    const char* billType;
    bool subTotals;
    bool dibsInBold;
    Drawer drawer;
    const clsPROExportItem* row;
    const char* drawn;
    const char* counted;
  } cases[] = {
      {"subtotals: the work amount in column 3, the text 50 pt narrower, not counted", "3 Column", true, false,
       d::DrawProfitCostsItem, &work, "[left ri=0] →1→[b]Row[/]→£6.00", ""},
      {"no subtotals: no subtotal row", "3 Column", false, false, d::DrawSubTotalItem, &subtotal, "", ""},
      {"4 Column: disbursements bold", "4 Column", false, false, d::DrawDisbursementItem, &disbursement,
       "\n[left ri=0] →1→[b u]Row[/]→→[b]£20.00[/]→[b]£100.00[/]", "4=20.00 5=100.00"},
      {"asked for: disbursements bold", "3 Column", false, true, d::DrawDisbursementItem, &disbursement,
       "\n[left ri=0] →1→[b u]Row[/]→→[b]£20.00[/]→[b]£100.00[/]", "4=20.00 5=100.00"},
      {"otherwise plain", "3 Column", false, false, d::DrawDisbursementItem, &disbursement,
       "\n[left ri=0] →1→[u]Row[/]→→£20.00→£100.00", "4=20.00 5=100.00"},
      {"a summary line: column 3, plain, not counted, the text 50 pt narrower", "3 Column", false, false, d::DrawSummaryItem, &summary,
       "\n[left ri=0] →→[b]Row[/]→£250.00", ""},
      {"fixed costs: column 3 in the row's style, not counted", "3 Column", true, false, d::DrawFixedCostsItem,
       &fixedCosts, "\n[left ri=0] →→[b u]Row[/]→[b u]£250.00[/]", ""},
      {"a text row: its additional text follows with no space", "3 Column", false, false, d::DrawTextItem, &text,
       "[keep left ri=0] →→[u]Schedule 1 (Enhancements Within)[/]", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clsPROBill bill;
    bill.BillType(c.billType);
    bill.ColumnOrder(kVATFirst);
    // On for every case, yet the work row with subtotals shows £6.00 and no £1.20: its VAT is left
    // to the subtotal row, and column 3 holds the work amount alone.
    bill.VATOnIndividualItems(true);
    bill.SubTotals(c.subTotals);
    bill.ShowDibsInBold(c.dibsInBold);
    // A row first, so that a blank line asked for is written.
    const Drawn drawn = Draw([&](clsMSWord& w) {
      // This text falls on the first line of the dump, which Draw cuts off, so it is in no
      // expected text.
      w.SetText("before", false, false, false, false);
      c.drawer(*c.row, w, bill);
    });
    // A row that is not drawn must leave no line at all, not even an empty one, so the line break
    // is added only where something is expected.
    const std::string expected = std::string(c.drawn).empty() ? "" : std::string(c.drawn) + "\n";
    EXPECT_EQ(drawn.rows, expected);
    EXPECT_EQ(drawn.counted, c.counted);
    // An amount in column 3 narrows the text beside it.
    const bool itemAmount = (c.subTotals && c.drawer == d::DrawProfitCostsItem) || c.drawer == d::DrawSummaryItem ||
                            c.drawer == d::DrawFixedCostsItem;
    // Checked apart from the dump, whose rows read ri=0 even where the text was narrowed by 50
    // points. A work row counts here only with subtotals on, as without them its amount stands in
    // a later column.
    EXPECT_EQ(drawn.narrowed, itemAmount ? 50 : 0);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

// The CLS schedule's and the estimate's summaries keep their closing lines,
// the total and the VAT on the line above, on the page of that line.
TEST(CLSScheduleRows, ASummarysTotalIsKeptWithTheLineAboveIt) {
  FakeContext fake;
  namespace d = mdExportWordCLSScheduleDrawItem;
  clsPROBill bill;
  bill.BillType("3 Column");
  bill.ColumnOrder(kVATFirst);
  clsPROExportItem disbursements = Row(itBillSummaryLine, "0", "0", "0");
  disbursements.SummaryItemType = stDisbursements;
  disbursements.Text = "Disbursements:";
  disbursements.GeneralValue = *Money::Parse("100");
  // Copied from the row above, so only the kind, the text and the value differ. The values add up,
  // 100 and 20 to 120, but each is given by hand and none is worked out by the drawer.
  clsPROExportItem vat = disbursements;
  vat.SummaryItemType = stDisbursementsVAT;
  vat.Text = "VAT Thereon:";
  vat.GeneralValue = *Money::Parse("20");
  clsPROExportItem total = disbursements;
  total.SummaryItemType = stTotal;
  total.Text = "Total:";
  total.GeneralValue = *Money::Parse("120");
  const Drawn drawn = Draw([&](clsMSWord& w) {
    // All three go into one document, in the order of a real summary, because what is tested is
    // how neighbouring lines hold together.
    for (const clsPROExportItem* row : {&disbursements, &vat, &total}) d::DrawSummaryItem(*row, w, bill);
  });
  // Every line but the total carries the keep mark, the blank ones too: without it on a blank
  // line, a page could break there and part the total from the VAT. The total has nothing after it
  // to be kept with.
  EXPECT_EQ(drawn.rows,
            "[keep left ri=0] →→Disbursements:→£100.00\n[keep left ri=0] \n[keep left ri=0] →→VAT Thereon:→£20.00\n"
            "[keep left ri=0] \n[left ri=0] →→Total:→£120.00\n");
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
