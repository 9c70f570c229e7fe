/*
 * Checks the small drawing steps that previews are built from, on bare grids with no bill behind
 * them, and the list of jump links. The grid's pixel width is set before columns are added,
 * because their widths derive from it, and a row is added before any text, which goes into the
 * last row. A finish step then settles the shading and row heights and turns redrawing back on.
 */
#include <gtest/gtest.h>

#include "preview/PreviewGrid.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFontSetup.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/FakeServices.h"
#include "preview/PreviewTestSupport.h"

namespace qv {
namespace {

using testing::Pounds;

// A column's width is the grid's pixel width times its share, over 103: 1030 * 53 / 103 = 530.
// Columns are numbered from 1 but their keys from 0, so column 6 has the key "Column 5".
TEST(PreviewPrimitives, ColumnWidthsAreHundredAndThirdsOfTheGridAndKeyedByNumber) {
  PreviewGrid grid;
  grid.WidthPixels = 1030;
  PreviewAddColumn(grid, 10);
  PreviewAddColumn(grid, 53);
  for (int i = 0; i < 4; ++i) PreviewAddColumn(grid, 10);
  EXPECT_EQ(grid.Column(1).Width, 100);
  EXPECT_EQ(grid.Column(2).Width, 530);
  EXPECT_EQ(grid.Column(1).Key, "Column 0");
  EXPECT_EQ(grid.Column(6).Key, "Column 5");

  // Halves go to the even neighbour: 1000 * 7 / 103 = 67.96 -> 68; 103 * 1.5 -> 2.
  PreviewGrid narrow;
  narrow.WidthPixels = 1000;
  PreviewAddColumn(narrow, 7);
  EXPECT_EQ(narrow.Column(1).Width, 68);
  // The arguments are a dividend and a divisor: 5 / 2 = 2.5 goes down to 2, while 7 / 2 = 3.5 goes
  // up to 4.
  EXPECT_EQ(RoundHalfEven(5, 2), 2);
  EXPECT_EQ(RoundHalfEven(7, 2), 4);
}

TEST(PreviewPrimitives, FontSizeIsNineTenthsRoundedHalfToEven) {
  // Only 15 and 5 are ties: 13.5 goes up to 14 and 4.5 down to 4. The others, such as 11 giving
  // 9.9, have one nearest whole number.
  const std::pair<long, int> cases[] = {{11, 10}, {12, 11}, {10, 9}, {15, 14}, {5, 4}};
  for (const auto& [bill, preview] : cases) EXPECT_EQ(PreviewFontSize(bill), preview) << bill;

  testing::FakeContext fakes;
  // PreviewFontSetup is handed only the grid, so the font reaches it through the fake context,
  // which has to hold the preferences before the call.
  fakes.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  fakes.databases.PreferencesDatabase->BillFontName("Arial");
  fakes.databases.PreferencesDatabase->BillFontSize(15);
  PreviewGrid grid;
  PreviewFontSetup(grid);
  EXPECT_EQ(grid.FontName, "Arial");
  EXPECT_EQ(grid.FontSize, 14);
}

TEST(PreviewPrimitives, RowBeforeAddsAnEmptyRowAndTextGoesIntoTheLast) {
  PreviewGrid grid;
  PreviewAddColumn(grid, 50);
  PreviewAddColumn(grid, 50);
  // With the flag set, one call adds two rows, a blank one and the one to write in, so the text
  // below lands in row 2.
  PreviewAddRow(grid, true);
  PreviewSetText(grid, 2, "Attending", {.align = PreviewAlign::WordWrap, .bold = true, .underline = true});
  ASSERT_EQ(grid.Rows(), 2);
  EXPECT_EQ(testing::RowText(grid, 1), "|");
  const PreviewCell& cell = grid.Cell(2, 2);
  EXPECT_EQ(cell.Text(), "Attending");
  EXPECT_EQ(cell.Flags, 16);
  EXPECT_TRUE(cell.Bold);
  EXPECT_TRUE(cell.Underline);
  EXPECT_EQ(cell.BackColour, kDefaultColour);

  // A column outside the layout takes nothing.
  PreviewSetText(grid, 3, "lost", {.align = 0});
  PreviewSetText(grid, 0, "lost", {.align = 0});
  EXPECT_EQ(testing::RowText(grid, 2), "|Attending");
}

TEST(PreviewPrimitives, MoneyCellsShowCurrencyAndZeroAsEmpty) {
  // An amount that rounds to no pence is left blank whatever its sign, so -0.004 never shows as a
  // negative zero. The pound sign is a separate literal because a hex escape would swallow the
  // digits after it.
  const std::pair<const char*, const char*> cases[] = {
      {"0", ""}, {"0.004", ""}, {"-0.004", ""}, {"1234.5", "\xC2\xA3" "1,234.50"}, {"-12", "-\xC2\xA3" "12.00"}};
  PreviewGrid grid;
  PreviewAddColumn(grid, 100);
  PreviewAddRow(grid, false);
  for (const auto& [amount, shown] : cases) {
    PreviewSetMoney(grid, 1, Pounds(amount), {.align = PreviewAlign::Right});
    EXPECT_EQ(grid.CellText(1, 1), shown) << amount;
    EXPECT_EQ(grid.Cell(1, 1).Flags, PreviewAlign::Right);
  }
}

TEST(PreviewPrimitives, ShadedFinishShadesOddColumnsOfEveryRowPlainFinishNone) {
  for (bool shaded : {true, false}) {
    PreviewGrid grid;
    PreviewBeginInit(grid);
    EXPECT_FALSE(grid.Redraw());
    for (int i = 0; i < 6; ++i) PreviewAddColumn(grid, 10);
    PreviewAddRow(grid, false);
    // Column 4 is even, so writing to it must not shade it; the loop below also covers cells that
    // were never written, the blank row and the page break.
    PreviewSetText(grid, 4, "VAT", {.align = 1, .bold = true});
    PreviewAddRow(grid, true);
    PreviewDrawPageBreak(grid);
    if (shaded) PreviewShadedFinish(grid);
    else PreviewPlainFinish(grid);
    EXPECT_TRUE(grid.Redraw());
    for (long r = 1; r <= grid.Rows(); ++r) {
      EXPECT_GT(grid.Row(r).Height, 0);
      for (long c = 1; c <= 6; ++c)
        EXPECT_EQ(grid.Cell(r, c).BackColour, shaded && c % 2 == 1 ? kShadingColour : kDefaultColour)
            << r << "," << c;
    }
  }
}

TEST(PreviewPrimitives, WrappedCellsGetTallerRowsMeasuredOnce) {
  PreviewGrid grid;
  int measured = 0;
  // Any text over ten characters measures 60, so a row's height tells whether its long text was
  // measured.
  grid.SetMeasurer([&](std::string_view text, int, bool, bool) {
    ++measured;
    return text.size() > 10 ? 60 : 20;
  });
  grid.LineHeight(20);
  PreviewAddColumn(grid, 50);
  PreviewAddColumn(grid, 50);
  PreviewAddRow(grid, false);
  // Clipped to one line, this long text must not be measured; row 1 takes its 20 from "short" and
  // the line height.
  PreviewSetText(grid, 1, "a long text that wraps", {.align = PreviewAlign::SingleLineClipped});
  PreviewSetText(grid, 2, "short", {.align = PreviewAlign::WordWrap});
  PreviewAddRow(grid, false);
  PreviewSetText(grid, 2, "a long text that wraps", {.align = PreviewAlign::WordWrap});
  PreviewAddRow(grid, false);
  PreviewSetText(grid, 2, "Profit\r\nCosts (two lines)", {.align = PreviewAlign::Centre, .bold = true});
  PreviewPlainFinish(grid);
  EXPECT_EQ(grid.Row(1).Height, 20);
  EXPECT_EQ(grid.Row(2).Height, 60);
  EXPECT_EQ(grid.Row(3).Height, 60);  // a title on two lines
  EXPECT_EQ(measured, 3);  // one-line cells without line breaks are not measured
}

// RowFromIndex counts links from 1, while LinksCollection is indexed from 0. Two links may share a
// row.
TEST(PreviewJumpLinks, KeepOrderAndAnswerRowsByPosition) {
  clsPROPreviewJumpLinks links;
  links.AddLink("Part 1", 0);
  links.AddLink("Part 2", 40);
  links.AddLink("Part 2 again", 40);
  ASSERT_EQ(links.LinksCollection().size(), 3u);
  EXPECT_EQ(links.LinksCollection()[1].Text(), "Part 2");
  EXPECT_EQ(links.RowFromIndex(1), 0);
  EXPECT_EQ(links.RowFromIndex(3), 40);
  // An index outside 1 to 3 gives row 0, the same answer as a real link to row 0, so the result
  // alone does not tell them apart.
  EXPECT_EQ(links.RowFromIndex(0), 0);
  EXPECT_EQ(links.RowFromIndex(4), 0);
  links.Clear();
  EXPECT_TRUE(links.LinksCollection().empty());
}

}  // namespace
}  // namespace qv
