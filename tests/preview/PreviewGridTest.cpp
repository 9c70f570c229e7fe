/*
 * Checks the grid's cells, texts and limits while columns and rows are added, texts replaced and
 * the grid cleared. One helper fills a grid with values worked out from each cell's row and
 * column, and another works them out again to find cells that moved, so the two must be changed
 * together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "preview/PreviewGrid.h"

namespace qv {
namespace {

// A grid of rows x columns whose cells hold "r,c" with their own styles.
PreviewGrid FilledGrid(long rows, long columns) {
  PreviewGrid grid;
  for (long c = 1; c <= columns; ++c) grid.AddColumn("Column " + std::to_string(c), 10 * static_cast<int>(c));
  for (long r = 1; r <= rows; ++r) {
    grid.AddRow();
    for (long c = 1; c <= columns; ++c) {
      grid.SetCellText(r, c, std::to_string(r) + "," + std::to_string(c));
      PreviewCell& cell = grid.Cell(r, c);
      // Each cell gets a number of its own: row 2, column 3 has Flags 203 and BackColour 0x20003,
      // so a cell that ends up elsewhere is found.
      cell.Flags = static_cast<std::int32_t>(r * 100 + c);
      cell.Bold = (r + c) % 2 == 0;
      cell.Underline = r % 3 == 0;
      cell.BackColour = static_cast<std::int32_t>(0x10000 * r + c);
      cell.TextColour = kDefaultColour;
    }
  }
  return grid;
}

void ExpectFilledCells(const PreviewGrid& grid, long rows, long columns) {
  for (long r = 1; r <= rows; ++r)
    for (long c = 1; c <= columns; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      const PreviewCell& cell = grid.Cell(r, c);
      EXPECT_EQ(cell.Text(), std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(cell.Flags, r * 100 + c);
      EXPECT_EQ(cell.Bold, (r + c) % 2 == 0);
      EXPECT_EQ(cell.Underline, r % 3 == 0);
      EXPECT_EQ(cell.BackColour, 0x10000 * r + c);
      EXPECT_EQ(cell.TextColour, kDefaultColour);
    }
}

TEST(PreviewGrid, AColumnAddedAfterRowsKeepsEveryCellAndItsTextInPlace) {
  const struct {
    long rows, columns;
  } cases[] = {{5, 3}, {3, 0}, {1500, 3}};  // the last over more than one block of cells
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    PreviewGrid grid = FilledGrid(c.rows, c.columns);
    grid.FitRowHeights();
    // In the 3 x 0 case column 0 lies outside the grid, so this view is empty.
    const std::string_view text = grid.CellText(c.rows, c.columns);
    grid.AddColumn("added", 40);
    const long added = c.columns + 1;
    ASSERT_EQ(grid.Columns(), added);
    ASSERT_EQ(grid.Rows(), c.rows);
    ExpectFilledCells(grid, c.rows, c.columns);
    EXPECT_EQ(text.data(), grid.CellText(c.rows, c.columns).data());  // the text itself did not move
    // The new column starts with default cells in every row, and the heights fitted earlier stay
    // above 0.
    for (long r = 1; r <= c.rows; ++r) {
      const PreviewCell& cell = grid.Cell(r, added);
      EXPECT_EQ(cell.Text(), "");
      EXPECT_EQ(cell.Flags, 0);
      EXPECT_EQ(cell.BackColour, kDefaultColour);
      EXPECT_GT(grid.Row(r).Height, 0);
    }
    grid.SetCellText(c.rows, added, "new");
    grid.AddRow();
    EXPECT_EQ(grid.CellText(c.rows, added), "new");
    EXPECT_EQ(grid.CellText(c.rows + 1, 1), "");
  }
}

// Rows and columns count from 1, so 0 is outside. Reading a text there gives an empty one, while
// reaching for the cell or writing throws; the final check shows that no refused write changed a
// cell.
TEST(PreviewGrid, CellsOutsideTheGridThrowAndTheirTextsAreEmpty) {
  PreviewGrid grid = FilledGrid(2, 3);
  const PreviewGrid& shown = grid;
  const std::pair<long, long> outside[] = {{0, 1}, {1, 0}, {3, 1}, {1, 4}, {-1, -1}};
  for (const auto& [r, c] : outside) {
    SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
    EXPECT_FALSE(grid.Contains(r, c));
    EXPECT_THROW(grid.Cell(r, c), std::out_of_range);
    EXPECT_THROW(shown.Cell(r, c), std::out_of_range);
    EXPECT_THROW(grid.SetCellText(r, c, "x"), std::out_of_range);
    EXPECT_THROW(grid.AppendCellText(r, c, "x"), std::out_of_range);
    EXPECT_EQ(grid.CellText(r, c), "");
  }
  EXPECT_THROW(grid.Row(3), std::out_of_range);
  EXPECT_THROW(grid.Column(4), std::out_of_range);
  ExpectFilledCells(grid, 2, 3);
}

// Holds on to the first view until the end: a new text must not overwrite or free the characters
// of the old one, since callers may still be reading them.
TEST(PreviewGrid, ReplacingAndAddingToATextLeaveEarlierViewsAsTheyWere) {
  PreviewGrid grid = FilledGrid(1, 2);
  const std::string_view first = grid.CellText(1, 2);
  grid.AppendCellText(1, 2, " [3]");
  EXPECT_EQ(grid.CellText(1, 2), "1,2 [3]");
  grid.AppendCellText(1, 2, "");
  EXPECT_EQ(grid.CellText(1, 2), "1,2 [3]");
  grid.SetCellText(1, 2, "replaced");
  EXPECT_EQ(grid.CellText(1, 2), "replaced");
  grid.SetCellText(1, 1, "");
  grid.AppendCellText(1, 1, "added to nothing");
  EXPECT_EQ(grid.CellText(1, 1), "added to nothing");
  // The source view points into the grid's own texts, so the copy must work although the same grid
  // is being changed.
  grid.SetCellText(1, 2, grid.CellText(1, 1));  // a text of the grid itself
  EXPECT_EQ(grid.CellText(1, 2), "added to nothing");
  EXPECT_EQ(first, "1,2");
}

// Clear drops the rows in both cases and the columns only with true, and counts as one draw. A new
// row then starts at height 0, as FitRowHeights has not run.
TEST(PreviewGrid, ClearingDropsRowsAndWithAllColumnsTheColumnsToo) {
  for (const bool allColumns : {false, true}) {
    SCOPED_TRACE(allColumns);
    PreviewGrid grid = FilledGrid(4, 3);
    const unsigned long draws = grid.DrawCount();
    grid.Clear(allColumns);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.AllRows().size(), 0u);
    EXPECT_EQ(grid.Columns(), allColumns ? 0 : 3);
    EXPECT_EQ(grid.DrawCount(), draws + 1);
    EXPECT_EQ(grid.CellText(1, 1), "");

    // The grid fills again as new: empty cells on the default colours.
    if (allColumns) grid.AddColumn("Column 1", 10);
    grid.AddRow();
    EXPECT_EQ(grid.CellText(1, 1), "");
    EXPECT_EQ(grid.Cell(1, 1).BackColour, kDefaultColour);
    EXPECT_EQ(grid.Row(1).Height, 0);
  }
}

}  // namespace
}  // namespace qv
