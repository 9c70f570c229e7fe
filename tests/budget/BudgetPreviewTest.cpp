/*
 * Draws the budget preview into a grid and compares its rows as text, with the cells of a row
 * joined by bars. Draw takes a bill through the whole path: it generates the model, prepares the
 * grid, draws and then finishes the grid. The tests set up the bill first and read the grid
 * afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "budget/mdExportPreviewPrecedentHB.h"
#include "generate/GenerationFixture.h"
#include "model/entities/clsPROBill.h"
#include "preview/PreviewTestSupport.h"

namespace qv {
namespace {

class BudgetPreviewTest : public testing::GenerationTest {
 protected:
  void Draw() {
    GeneratePrecedentHB(engine, builder.Shared());
    InitPrecedentHBPreview(grid);
    DrawPrecedentHBPreview(grid, *engine.PrecedentHBExportItems);
    DeInitPrecedentHBPreview(grid);
  }
  PreviewGrid grid;
};

TEST_F(BudgetPreviewTest, AnEmptyBudgetIsItsHeadersAndTotals) {
  Draw();
  // Eight cells give seven bars, and the outer two columns stay empty. Totals of zero are drawn as
  // blanks.
  const std::vector<std::string> expected = {
      "|||||||",
      "|Work done / to be done|Incurred Dibs|Incurred Time Costs|Estimated Dibs|Estimated Time Costs|Total|",
      "|||||||",
      "|||||||",
      "|Totals||||||",
      "|||||||",
      "|||||||",
      "|||||||",
      "|||||||",
      "|||||||",
      "|Fee Earner Group|Incurred Hours|Incurred Costs|Estimated Hours|Estimated Costs|Total|",
  };
  EXPECT_EQ(testing::AllRows(grid), expected);
  ASSERT_EQ(grid.Columns(), 8);
  // Redrawing must be on again once Draw has finished.
  EXPECT_TRUE(grid.Redraw());
  // Rows and columns count from 1. The shaded columns are the two for disbursements and the total.
  for (long r = 1; r <= grid.Rows(); ++r)
    for (long c = 1; c <= 8; ++c)
      EXPECT_EQ(grid.Cell(r, c).BackColour, (c == 3 || c == 5 || c == 7) ? kShadingColour : kDefaultColour)
          << r << "," << c;
  EXPECT_TRUE(grid.Cell(5, 2).Bold);
}

TEST_F(BudgetPreviewTest, PhasesFollowOneAnotherAndGroupsStandApart) {
  std::vector<std::shared_ptr<clsPROPrecedentHBSection>> sections;
  for (int i = 1; i <= 12; ++i) {
    sections.push_back(builder.Bill().AddPrecedentHBSection());
    sections.back()->Name("S" + std::to_string(i));
  }
  auto part = builder.Part("Costs");
  part->PrecedentHBSectionUniqueID(sections[1]->UniqueID());
  part->HBWorkType("Incurred");
  auto busy = builder.Group("A", "Partner", "60.00");
  builder.Group("B", "Trainee", "10.00");
  // 125:05 at 60.00 an hour is 7,505.00, and with the disbursement 8,505.00. The hours pass 99
  // without being cut or turned into days.
  builder.Attendance(part, builder.FeeEarner("JS", busy), "125:05");
  builder.Disbursement(builder.Step(part, "01/01/2020"), "1000.00")->HBDisbursementType("Other");
  Draw();
  ASSERT_EQ(grid.Rows(), 27);
  const std::string pound = "\xC2\xA3";
  EXPECT_EQ(testing::RowText(grid, 4), "|S1||||||");
  EXPECT_EQ(testing::RowText(grid, 5),
            "|S2|" + pound + "1,000.00|" + pound + "7,505.00|||" + pound + "8,505.00|");
  // The twelve phases fill rows 4 to 15, which moves the totals from row 5 to row 17.
  EXPECT_EQ(testing::RowText(grid, 17), "|Totals|" + pound + "1,000.00|" + pound + "7,505.00|||" + pound +
                                            "8,505.00|");
  EXPECT_EQ(testing::RowText(grid, 25), "|Partner|125:05|" + pound + "7,505.00|00:00||" + pound + "7,505.00|");
  EXPECT_EQ(testing::RowText(grid, 26), "|||||||");
  // Hours of zero are written as 00:00, while amounts of zero stay blank.
  EXPECT_EQ(testing::RowText(grid, 27), "|Trainee|00:00||00:00|||");
}

}  // namespace
}  // namespace qv
