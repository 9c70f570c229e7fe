/*
 * Draws small lists of export items into a grid and compares the rows, styles and jump links that
 * come out. A test sets the bill's layout, fills the list and calls the fixture's draw step, which
 * reads both as they stand. Rows are compared as one string with a bar between cells, so a text's
 * place in the string gives its column. Grid rows and columns count from 1, vectors of rows from
 * 0.
 */
#include <gtest/gtest.h>

#include "generate/clsPROExportItemHolder.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::Pounds;
using testing::Row;
using testing::RowText;

constexpr const char* kPCFirst = "Profit Costs - Disbursements - VAT";
constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";
const std::string kPound = "\xC2\xA3";

class MoneyPreviewTest : public ::testing::Test {
 protected:
  // Also puts the four switches back to off, so a test that draws several times starts each round
  // alike. A switch that a test needs on must be set after this call.
  void Bill(const char* type, const char* order = kPCFirst) {
    builder.Bill().BillType(type);
    builder.Bill().ColumnOrder(order);
    builder.Bill().SubTotals(false);
    builder.Bill().VATOnIndividualItems(false);
    builder.Bill().ShowNotesInBill(false);
    builder.Bill().ShowDibsInBold(false);
  }

  ExportItemPtr Attendance(const char* pc, const char* vat = "0", bool cls = false) {
    auto item = Row(itAttendance, "Attending client", true);
    item->ItemNumber = "1";
    item->ProfitCosts = Pounds(pc);
    item->VAT = Pounds(vat);
    item->CLS = cls;
    return item;
  }

  // Builds a new drawer for each call, so changed settings and items take effect, while grid and
  // links are those of the fixture and carry over between calls. DeInit comes last, after the rows
  // and links are written.
  void Draw(ExportDocument document = ExportDocument::Bill) {
    MoneyPreviewDrawer drawer(grid, builder.Bill(), document);
    drawer.Init();
    drawer.Draw(list, links);
    drawer.DeInit();
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  PreviewGrid grid;
  clsPROExportItemHolder list;
  clsPROPreviewJumpLinks links;
};

TEST_F(MoneyPreviewTest, HeaderRowsOfEachLayoutAndColumnOrder) {
  struct Case {
    const char* type;
    const char* order;
    ExportDocument document;
    // Each set of widths adds up to 1000: every 100-wide column beyond the usual four takes 100
    // from the text column, as in 70 + 230 + 7 x 100.
    std::vector<long> widths;
    std::string header;
  };
  const Case cases[] = {
      {"3 Column", kPCFirst, ExportDocument::Bill, {70, 530, 100, 100, 100, 100},
       "|||Profit\r\nCosts|Disburse-\r\nments|VAT"},
      {"3 Column", kVATFirst, ExportDocument::Bill, {70, 530, 100, 100, 100, 100},
       "|||VAT|Disburse-\r\nments|Profit\r\nCosts"},
      {"4 Column", kPCFirst, ExportDocument::Bill, {70, 430, 100, 100, 100, 100, 100},
       "|||Amount\r\nclaimed|VAT|Amount\r\nallowed|VAT"},
      {"6 Column", kVATFirst, ExportDocument::Bill, {70, 230, 100, 100, 100, 100, 100, 100, 100},
       "|||VAT|Disburse-\r\nments|Profit\r\nCosts|VAT|Disburse-\r\nments|Profit\r\nCosts"},
      // The CLS schedule and the estimate keep six columns whatever the bill's layout.
      {"6 Column", kVATFirst, ExportDocument::CLSSchedule, {70, 530, 100, 100, 100, 100},
       "|||VAT|Disburse-\r\nments|Profit\r\nCosts"},
      {"4 Column", kPCFirst, ExportDocument::Estimate, {70, 530, 100, 100, 100, 100},
       "|||Profit\r\nCosts|Disburse-\r\nments|VAT"},
  };
  for (const Case& c : cases) {
    Bill(c.type, c.order);
    Draw(c.document);
    SCOPED_TRACE(std::string(c.type) + " " + c.order);
    ASSERT_EQ(grid.Columns(), static_cast<long>(c.widths.size()));
    for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(grid.Column(static_cast<long>(i + 1)).Width, c.widths[i]);
    ASSERT_EQ(grid.Rows(), 1);
    EXPECT_EQ(RowText(grid, 1), c.header);
    EXPECT_TRUE(grid.Cell(1, 4).Bold);
    EXPECT_EQ(grid.Cell(1, 4).Flags, 1);
  }
}

TEST_F(MoneyPreviewTest, UnknownLayoutShowsANoticeNamingItAndDrawsNothing) {
  list.AddItem(Row(itJumpLink, "Part 1"));
  list.AddItem(Attendance("1149080"));
  // The layout name has to match exactly: another case, a trailing space or an empty name counts
  // as unknown. The last name has quotes of its own, which the notice repeats unchanged.
  for (const char* type : {"5 Column", "", "3 column", "6 Column ", "Two \"Column\""}) {
    SCOPED_TRACE(type);
    Bill(type);
    links = clsPROPreviewJumpLinks();
    Draw();
    ASSERT_EQ(grid.Columns(), 1);
    ASSERT_EQ(grid.Rows(), 1);
    const std::string notice(grid.CellText(1, 1));
    EXPECT_NE(notice.find(std::string("\"") + type + "\""), std::string::npos) << notice;
    for (const char* layout : {"\"3 Column\"", "\"4 Column\"", "\"6 Column\""})
      EXPECT_NE(notice.find(layout), std::string::npos) << notice;
    EXPECT_EQ(grid.Cell(1, 1).Flags, 16);
    EXPECT_NE(grid.Cell(1, 1).BackColour, kShadingColour);
    EXPECT_TRUE(links.LinksCollection().empty());
    EXPECT_TRUE(grid.Redraw());
  }
  // The CLS schedule and the estimate have columns of their own whatever
  // the bill's layout.
  Bill("5 Column");
  for (ExportDocument document : {ExportDocument::CLSSchedule, ExportDocument::Estimate}) {
    Draw(document);
    EXPECT_EQ(grid.Columns(), 6);
    // The attendance is the last item, so its amount stands in the last row. Column 4 is profit
    // costs in the order set by default, and 1149080 is shown with separators and two decimals.
    EXPECT_EQ(grid.CellText(grid.Rows(), 4), kPound + "1,149,080.00");
  }
}

// An attendance's amount moves with the settings. In three columns it stands in column 4, or in
// column 3 without its VAT when subtotals are on. In six columns a CLS item uses the first group
// of amounts and another item the second, so the same 100.00 lands in column 4 or 7.
TEST_F(MoneyPreviewTest, ProfitCostsByLayoutSubtotalsAndVAT) {
  struct Case {
    const char* type;
    bool subTotals;
    bool vatOnItems;
    bool cls;
    std::string row;
  };
  const std::string pc = kPound + "100.00", vat = kPound + "20.00";
  const Case cases[] = {
      {"3 Column", false, false, false, "1|Attending client||" + pc + "||"},
      {"3 Column", false, true, false, "1|Attending client||" + pc + "||" + vat},
      {"3 Column", true, true, false, "1|Attending client|" + pc + "|||"},
      {"4 Column", false, true, false, "1|Attending client||" + pc + "|" + vat + "||"},
      {"6 Column", false, false, true, "1|Attending client||" + pc + "|||||"},
      {"6 Column", false, false, false, "1|Attending client|||||" + pc + "||"},
  };
  for (const Case& c : cases) {
    Bill(c.type);
    builder.Bill().SubTotals(c.subTotals);
    builder.Bill().VATOnIndividualItems(c.vatOnItems);
    list = {};
    list.AddItem(Attendance("100", "20", c.cls));
    Draw();
    SCOPED_TRACE(c.row);
    ASSERT_EQ(grid.Rows(), 3);  // header, the blank row before, the attendance
    EXPECT_EQ(RowText(grid, 3), c.row);
    EXPECT_EQ(grid.Cell(3, 1).Flags, 1);
    EXPECT_EQ(grid.Cell(3, 2).Flags, 16);
  }
}

// An item marked Hide or Ignore takes no row, not even the blank one before it, so three rows
// remain: header, blank and the zero attendance. A jump link marked Ignore is not recorded either.
TEST_F(MoneyPreviewTest, ZeroAmountsShowEmptyAndHiddenRowsDrawNothing) {
  Bill("3 Column");
  list.AddItem(Attendance("0"));
  auto hidden = Attendance("5");
  hidden->Hide = true;
  list.AddItem(hidden);
  auto hiddenLink = Row(itJumpLink, "Hidden section");
  hiddenLink->Ignore = true;
  list.AddItem(hiddenLink);
  Draw();
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(RowText(grid, 3), "1|Attending client||||");
  EXPECT_TRUE(links.LinksCollection().empty());
}

TEST_F(MoneyPreviewTest, DisbursementsAlwaysHaveABlankRowAndTheirVAT) {
  for (bool bold : {false, true}) {
    Bill("3 Column");
    builder.Bill().ShowDibsInBold(bold);
    builder.Bill().SubTotals(true);  // neither setting hides a disbursement's VAT
    list = {};
    // With false a text item follows directly on the row above, as in the summary test below; a
    // disbursement gets its blank row all the same.
    auto dib = Row(itDisbursement, "Court fee", false);
    dib->ItemNumber = "2";
    dib->Dibs = Pounds("50");
    dib->VAT = Pounds("10");
    list.AddItem(dib);
    Draw();
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(RowText(grid, 2), "|||||");
    EXPECT_EQ(RowText(grid, 3), "2|Court fee|||" + kPound + "50.00|" + kPound + "10.00");
    EXPECT_EQ(grid.Cell(3, 2).Bold, bold);
    EXPECT_EQ(grid.Cell(3, 5).Bold, bold);
  }
  // A four-column bill shows disbursements in bold and in columns 4 and 5.
  Bill("4 Column");
  // Bill has just turned ShowDibsInBold off, so the bold text below comes from the layout alone.
  list = {};
  auto dib = Row(itDisbursement, "Court fee");
  dib->Dibs = Pounds("50");
  dib->VAT = Pounds("10");
  list.AddItem(dib);
  Draw();
  EXPECT_EQ(RowText(grid, 3), "|Court fee||" + kPound + "50.00|" + kPound + "10.00||");
  EXPECT_TRUE(grid.Cell(3, 2).Bold);
}

// Without subtotals the row goes entirely, blank row included, and only the header is left. With
// them the sum stands in column 4, one to the right of the attendances' own amounts, which move to
// column 3.
TEST_F(MoneyPreviewTest, SubtotalRowsOnlyWithSubtotals) {
  for (bool subTotals : {false, true}) {
    Bill("3 Column");
    builder.Bill().SubTotals(subTotals);
    list = {};
    auto sub = Row(itSubTotal, "Subtotal");
    sub->ProfitCosts = Pounds("300");
    list.AddItem(sub);
    Draw();
    if (!subTotals) {
      EXPECT_EQ(grid.Rows(), 1);
    } else {
      ASSERT_EQ(grid.Rows(), 3);
      EXPECT_EQ(RowText(grid, 3), "|Subtotal||" + kPound + "300.00||");
    }
  }
}

// Twelve rows come from six items: the header, one row for the text, which asks for no blank row,
// and two for each of the other five. The page break is therefore grid row 9 and the text row 10.
TEST_F(MoneyPreviewTest, SummaryFixedCostsVATPageBreakAndNotes) {
  Bill("3 Column", kVATFirst);
  builder.Bill().ShowNotesInBill(true);
  auto summary = Row(itPartSummaryLine, "Total profit costs");
  // A summary amount is read from GeneralValue and stands in column 3, while the VAT row reads VAT
  // and follows the column order, here to column 4.
  summary->GeneralValue = Pounds("1000");
  summary->Bold = true;
  auto fixed = Row(itFixedRecoverableCostsValue, "Fixed costs");
  fixed->GeneralValue = Pounds("500");
  fixed->Bold = true;
  auto vat = Row(itVAT, "VAT on profit costs");
  vat->VAT = Pounds("200");
  auto text = Row(itText, "Work done", false);
  text->AdditionalText = " (continued)";
  text->ContainsNotes = true;
  text->NoteNumber = "3";
  auto note = Row(itNote);
  note->NoteNumber = "3";
  note->NoteText = "Agreed";
  for (auto& r : {summary, fixed, vat, Row(itPageBreak), text, note}) list.AddItem(r);
  Draw();
  const std::vector<std::string> rows = testing::AllRows(grid);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[2], "|Total profit costs|" + kPound + "1,000.00|||");
  EXPECT_FALSE(grid.Cell(3, 3).Bold);  // summary amounts are plain
  EXPECT_EQ(rows[4], "|Fixed costs|" + kPound + "500.00|||");
  EXPECT_TRUE(grid.Cell(5, 3).Bold);  // fixed costs take the row's style
  EXPECT_EQ(rows[6], "|VAT on profit costs||" + kPound + "200.00||");
  EXPECT_EQ(grid.CellText(9, 1).size(), 208u);
  EXPECT_EQ(grid.CellText(9, 6), grid.CellText(9, 1));
  EXPECT_EQ(grid.Cell(9, 3).Flags, 32);
  EXPECT_EQ(rows[9], "|Work done (continued) [3]||||");
  EXPECT_EQ(rows[11], "3|Agreed||||");

  // Without the bill's setting the marker is not shown.
  builder.Bill().ShowNotesInBill(false);
  Draw();
  EXPECT_EQ(RowText(grid, 10), "|Work done (continued)||||");
}

// A link stores the number of rows drawn when it is met, so its section starts below that row. The
// heading takes rows 2 and 3 with its blank row, and both links after it store 3 because a link
// draws no row itself.
TEST_F(MoneyPreviewTest, JumpLinksRecordTheRowReachedBeforeTheirSection) {
  Bill("3 Column");
  list.AddItem(Row(itJumpLink, "Part 1"));
  list.AddItem(Row(itHeading, "Part 1", true));
  list.AddItem(Row(itJumpLink, "Section A"));
  list.AddItem(Row(itJumpLink, "Section B"));
  list.AddItem(Row(itText, "Body", false));
  Draw();
  ASSERT_EQ(links.LinksCollection().size(), 3u);
  EXPECT_EQ(links.RowFromIndex(1), 1);  // after the header row
  EXPECT_EQ(links.RowFromIndex(2), 3);
  EXPECT_EQ(links.RowFromIndex(3), 3);
}

// Asks for the choice of drawer alone; nothing is drawn. None means the document skips that kind,
// and the bare numbers, -1 included, must end there too.
TEST_F(MoneyPreviewTest, DocumentsDifferInTheKindsTheyDraw) {
  struct Case {
    std::int32_t type;
    bool bill, cls, estimate;
  };
  const Case cases[] = {
      {itTravelAndWaitingMarker, false, true, true}, {itCostsOfAssessment, true, false, false},
      {itCombinedTime, false, false, true},          {itFeeEarnerGroupCombinedTime, false, false, true},
      {itNote, true, false, false},                  {itRatesApplied, true, false, true},
      {itPartStart, false, false, false},            {60, false, false, false},
      {99, false, false, false},                     {-1, false, false, false},
  };
  Bill("3 Column");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MoneyPreviewDrawer(grid, builder.Bill(), ExportDocument::Bill).DrawerFor(c.type) !=
                  MoneyPreviewDrawer::Drawer::None,
              c.bill);
    EXPECT_EQ(MoneyPreviewDrawer(grid, builder.Bill(), ExportDocument::CLSSchedule).DrawerFor(c.type) !=
                  MoneyPreviewDrawer::Drawer::None,
              c.cls);
    EXPECT_EQ(MoneyPreviewDrawer(grid, builder.Bill(), ExportDocument::Estimate).DrawerFor(c.type) !=
                  MoneyPreviewDrawer::Drawer::None,
              c.estimate);
  }
}

// The schedule has three amount columns even for a six-column bill. VAT comes first in this order,
// so profit costs land in column 6, and the item's note marker stays off although the bill's
// setting is on.
TEST_F(MoneyPreviewTest, CLSScheduleIgnoresNotesAndPlacesByColumnOrder) {
  Bill("6 Column", kVATFirst);
  builder.Bill().ShowNotesInBill(true);
  auto att = Attendance("100");
  att->ContainsNotes = true;
  att->NoteNumber = "1";
  list.AddItem(att);
  Draw(ExportDocument::CLSSchedule);
  EXPECT_EQ(RowText(grid, 3), "1|Attending client||||" + kPound + "100.00");
}

// The item carries only its part; the group's name, letter and rate come from the data built
// around that part. One item therefore grows into several rows, and the size check must pass
// before the texts are read by index.
TEST_F(MoneyPreviewTest, RatesAppliedRowShowsThePartsRates) {
  Bill("3 Column");
  auto part = builder.Part("Costs");
  auto group = builder.Group("A", "Partner", "250.00");
  auto fe = builder.FeeEarner("JS", group);
  auto step = builder.Step(part, "12/03/2011", "Issue");
  builder.Attendance(step, fe, "01:30", "Attending court");
  auto rates = Row(itRatesApplied);
  rates->Part = part;
  list.AddItem(rates);
  Draw(ExportDocument::Estimate);
  const auto texts = testing::TextColumn(grid);
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[2], "Rates Applied");
  EXPECT_TRUE(grid.Cell(3, 2).Bold);
  EXPECT_EQ(texts[4], "Partner (A)");
  EXPECT_EQ(texts[5], "Hourly Rate: " + kPound + "250.00");
}

}  // namespace
}  // namespace qv
