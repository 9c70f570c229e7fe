/*
 * One test draws a list of seven schedule items into a three-column grid of date, text and time,
 * then reads the rows, cells and jump links back. The grid is set up before drawing and torn down
 * after it, and the checks come last, so they see the grid as a user would be left with it.
 */
#include <gtest/gtest.h>

#include "generate/clsPROExportItemHolder.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdExportPreviewSchedules.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::Row;
using testing::RowText;

TEST(SchedulesPreview, EntriesTimesMarkersAndNoHeadings) {
  testing::FakeContext fakes;
  testing::BillBuilder builder;
  builder.Bill().EstimatedMarker("(E)");
  builder.Bill().PartClaimedMarker("(PC)");
  builder.Bill().ShowNotesInBill(true);
  clsPROExportItemHolder list;
  list.AddItem(Row(itJumpLink, "Schedule 1"));
  auto title = Row(itScheduleStart, "Schedule 1", false);
  title->Bold = title->Underline = true;
  list.AddItem(title);
  list.AddItem(Row(itHeading, "Not in schedules", true));
  auto both = Row(itPartyAttendance, "Call with client");
  both->dDate = "01/02/2020";
  both->TTime = "01:30";
  both->Estimated = both->PartClaimed = true;
  both->ContainsNotes = true;
  both->NoteNumber = "2";
  list.AddItem(both);
  auto none = Row(itDocumentsItem, "Perusal");
  // A zero time prints no duration, but the estimated marker still appears: the time cell is
  // expected to hold " (E)" with its leading space.
  none->TTime = "00:00";
  none->Estimated = true;
  list.AddItem(none);
  auto summary = Row(itFeeEarnerGroupSummary, "Engaged 1 hr 30 mins");
  list.AddItem(summary);
  list.AddItem(Row(itPageBreak));

  PreviewGrid grid;
  clsPROPreviewJumpLinks links;
  InitSchedulesPreview(grid);
  DrawSchedulesPreview(grid, builder.Bill(), list, links);
  DeInitSchedulesPreview(grid);

  ASSERT_EQ(grid.Columns(), 3);
  const std::vector<std::string> rows = testing::AllRows(grid);
  // The title, the two entries and the summary land at indexes 0, 2, 4 and 6, and the page break
  // makes the ninth row. The heading adds none. This vector counts from 0 but grid cells count
  // from 1, so rows[2] is grid row 3.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "|Schedule 1|");
  EXPECT_EQ(rows[2], "01/02/2020|Call with client [2]|1 hr 30 mins (E) (PC)");
  EXPECT_EQ(rows[4], "|Perusal| (E)");
  EXPECT_EQ(rows[6], "|Engaged 1 hr 30 mins|");
  EXPECT_TRUE(grid.Cell(7, 2).Bold);
  EXPECT_EQ(grid.CellText(9, 3).size(), 208u);
  EXPECT_EQ(grid.Cell(3, 1).Flags, 1);
  EXPECT_EQ(grid.Cell(3, 3).Flags, 2);
  ASSERT_EQ(links.LinksCollection().size(), 1u);
  // The link comes first in the list, before any row is drawn, so its row is 0.
  EXPECT_EQ(links.RowFromIndex(1), 0);
  for (long r = 1; r <= grid.Rows(); ++r) {
    EXPECT_EQ(grid.Cell(r, 1).BackColour, kShadingColour);
    EXPECT_EQ(grid.Cell(r, 2).BackColour, kDefaultColour);
    EXPECT_EQ(grid.Cell(r, 3).BackColour, kShadingColour);
  }
}

}  // namespace
}  // namespace qv
