/*
 * Checks the search box of a preview: stepping through matching cells, the readout, the notices
 * and the marking of the current cell. The fixture fills a small two-column grid, and the search
 * works on that grid by reference, reading its texts and changing its colours. Setting a text only
 * prepares a search; the first Next or Previous runs it. Shown cells and notices pile up over a
 * test, so the counts are running totals.
 */
#include <gtest/gtest.h>

#include "preview/PreviewGrid.h"
#include "preview/PreviewSearch.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// The members are built in the order declared: the grid has to exist before the search that refers
// to it.
class PreviewSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "vat" stands in three cells. The second row holds it twice in one cell, which still counts
    // as one result.
    Fill({{"", "VAT"}, {"1", "Vat on costs of vat"}, {"2", "Letter"}, {"vat", "Disbursements"}});
    search.OnShowCell([this](long r, long c) { shown.emplace_back(r, c); });
  }
  // Refills the same grid rather than making a new one, as the search keeps referring to it.
  // Clearing with true also drops the columns, so they are added again; the shaded finish turns
  // redrawing back on and shades column 1.
  void Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
    grid.Redraw(false);
    grid.Clear(true);
    grid.AddColumn("Column 0", 50);
    grid.AddColumn("Column 1", 50);
    for (const auto& [a, b] : rows) {
      PreviewAddRow(grid, false);
      PreviewSetText(grid, 1, a, {.align = 1});
      PreviewSetText(grid, 2, b, {.align = 16});
    }
    PreviewShadedFinish(grid);
  }
  long MarkedCount() const {
    long n = 0;
    for (long r = 1; r <= grid.Rows(); ++r)
      for (long c = 1; c <= grid.Columns(); ++c) n += grid.Cell(r, c).BackColour == PreviewSearch::kMarkBack;
    return n;
  }
  bool Marked(long r, long c) const { return grid.Cell(r, c).BackColour == PreviewSearch::kMarkBack; }

  testing::FakeContext fakes;
  PreviewGrid grid;
  PreviewSearch search{grid};
  std::vector<std::pair<long, long>> shown;
};

TEST_F(PreviewSearchTest, NextStepsThroughCellsInReadingOrderIgnoringCase) {
  search.SetSearchText("vat");
  EXPECT_TRUE(search.StepButtonsEnabled());
  // Reading order is row by row, left to right, which puts column 1 of row 4 last.
  const std::pair<long, long> expected[] = {{1, 2}, {2, 2}, {4, 1}};
  for (int i = 0; i < 3; ++i) {
    search.Next();
    EXPECT_EQ(search.Readout(), "Result " + std::to_string(i + 1) + " of 3");
    EXPECT_TRUE(Marked(expected[i].first, expected[i].second));
    EXPECT_EQ(grid.Cell(expected[i].first, expected[i].second).TextColour, 0xFFFFFF);
    // Each step takes the mark off the cell before, so there is one at a time.
    EXPECT_EQ(MarkedCount(), 1);
  }
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_TRUE(fakes.messages.shown.empty());

  // Going past the end shows a notice but leaves the position and the mark on the third result.
  search.Next();  // past the end
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].text, "No more results to show");
  EXPECT_EQ(fakes.messages.shown[0].title, "No More Results");
  EXPECT_EQ(search.Readout(), "Result 3 of 3");
  EXPECT_TRUE(Marked(4, 1));
  EXPECT_EQ(search.Position(), 3);
}

TEST_F(PreviewSearchTest, NoResultsAndPreviousFirst) {
  search.SetSearchText("nothing here");
  search.Next();
  EXPECT_EQ(search.Readout(), "No results found");
  EXPECT_EQ(fakes.messages.shown.size(), 1u);
  // Clearing took the shading off every cell.
  EXPECT_EQ(grid.Cell(1, 1).BackColour, 0xFFFFFF);
  EXPECT_EQ(MarkedCount(), 0);

  search.SetSearchText("Letter");
  // Previous as the first step still runs the search and stands at result 1, but shows the notice
  // and marks nothing.
  search.Previous();
  EXPECT_EQ(search.Position(), 1);
  EXPECT_EQ(MarkedCount(), 0);
  EXPECT_EQ(fakes.messages.shown.size(), 2u);
  search.Next();  // only one result: the notice again
  EXPECT_EQ(fakes.messages.shown.size(), 3u);
  EXPECT_EQ(MarkedCount(), 0);
  search.Previous();  // from the one result back past the start
  EXPECT_EQ(fakes.messages.shown.size(), 4u);
  // The position stays at 1 however often either end is passed, and no notice brings a mark back.
  EXPECT_EQ(search.Position(), 1);
  EXPECT_EQ(MarkedCount(), 0);
}

TEST_F(PreviewSearchTest, TypingDropsResultsCloseWhitensTheGrid) {
  search.SetSearchText("vat");
  search.Next();
  // A changed text drops the results at once, while the mark and the readout stay as the last step
  // left them.
  search.SetSearchText("va");
  EXPECT_FALSE(search.HasResults());
  EXPECT_TRUE(Marked(1, 2));  // stays marked until the next step
  EXPECT_EQ(search.Readout(), "Result 1 of 3");
  search.SetSearchText("");
  EXPECT_FALSE(search.StepButtonsEnabled());
  search.Next();  // no search text: nothing happens
  EXPECT_TRUE(fakes.messages.shown.empty());
  // Close whitens column 1 too, so the shading is not restored, and the text colour goes back to
  // black.
  search.Close();
  for (long r = 1; r <= grid.Rows(); ++r)
    for (long c = 1; c <= grid.Columns(); ++c) {
      EXPECT_EQ(grid.Cell(r, c).BackColour, 0xFFFFFF);
      EXPECT_EQ(grid.Cell(r, c).TextColour, 0);
    }
}

TEST_F(PreviewSearchTest, ButtonsDoNothingWhileAPreviewIsDrawn) {
  search.SetSearchText("vat");
  // Redrawing switched off is the sign that a preview is being drawn. Even Close must then leave
  // the colours alone, which the shading still on cell (1, 1) shows.
  grid.Redraw(false);
  search.Next();
  search.Previous();
  search.Close();
  EXPECT_FALSE(search.HasResults());
  EXPECT_EQ(MarkedCount(), 0);
  EXPECT_EQ(grid.Cell(1, 1).BackColour, kShadingColour);
  EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(PreviewSearchTest, ResultsOfAnEarlierPreviewAreFoundAgain) {
  search.SetSearchText("vat");
  search.Next();
  search.Next();
  search.Next();  // the third result: row 4
  // The third result pointed at row 4, which the new one-row grid lacks. The next step has to
  // search afresh instead of stepping on from the old position.
  Fill({{"", "vat"}});  // a smaller preview drawn meanwhile
  search.Next();
  EXPECT_EQ(search.Readout(), "Result 1 of 1");
  EXPECT_TRUE(Marked(1, 2));
  for (const auto& [r, c] : shown) EXPECT_TRUE(r >= 1 && c >= 1);
}

// Accented capitals match their small letters, as everywhere else in the
// program ("\xC3\x89" is É, "\xC3\xA9" é, "\xC5\x92" Œ, "\xC5\x93" œ).
TEST_F(PreviewSearchTest, AccentedLettersAreFoundWhateverTheirCase) {
  // Only case is ignored, not the accent: "cafe" finds the plain word alone, and either spelling
  // of the accented one finds the first two rows. The last row counts twice, once for each cell.
  Fill({{"", "Caf\xC3\xA9 bill"}, {"", "CAF\xC3\x89"}, {"", "Cafe"}, {"\xC5\x93uvre", "MAN\xC5\x92UVRE"}});
  const struct {
    const char* text;
    long results;
  } cases[] = {{"caf\xC3\x89", 2}, {"CAF\xC3\xA9", 2}, {"cafe", 1}, {"\xC5\x92UVRE", 2}};
  for (const auto& c : cases) {
    search.SetSearchText(c.text);
    search.Next();
    EXPECT_EQ(search.ResultCount(), c.results) << c.text;
  }
}

}  // namespace
}  // namespace qv
