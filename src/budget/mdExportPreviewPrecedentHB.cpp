/*
 * Draws the costs budget as two tables on one eight-column grid, reading the figures from the
 * model and keeping no state outside the grid. The calls must run in the order init, draw,
 * de-init: the columns have to exist before text is put in them, and the shading walks the rows
 * that drawing has added. Text goes to the row added last, so each PreviewAddRow decides where the
 * calls after it write.
 */
#include "budget/mdExportPreviewPrecedentHB.h"

#include <string>

#include "budget/clsPROHBExportItemHolder.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "model/values/mdTimeFormatting.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

constexpr PreviewCellStyle kHeader{.align = PreviewAlign::WordWrap, .bold = true};
constexpr PreviewCellStyle kName{.align = PreviewAlign::WordWrap};
constexpr PreviewCellStyle kAmount{.align = PreviewAlign::Right};
constexpr PreviewCellStyle kTotal{.align = PreviewAlign::Right, .bold = true};

void Header(PreviewGrid& grid, const char* first, const char* hours1, const char* costs1, const char* hours2,
            const char* costs2) {
  // The row comes first because the texts below name only a column. The caller adds no row of its
  // own for a heading.
  PreviewAddRow(grid, true);
  PreviewSetText(grid, 2, first, kHeader);
  PreviewSetText(grid, 3, hours1, kHeader);
  PreviewSetText(grid, 4, costs1, kHeader);
  PreviewSetText(grid, 5, hours2, kHeader);
  PreviewSetText(grid, 6, costs2, kHeader);
  PreviewSetText(grid, 7, "Total", kHeader);
}

}  // namespace

void InitPrecedentHBPreview(PreviewGrid& grid) {
  PreviewBeginInit(grid);
  // Column 2, 30 wide, takes the names and columns 3 to 7 the figures. The outer columns, 5 wide,
  // get no text and act as margins.
  for (long width : {5, 30, 12, 12, 12, 12, 12, 5}) PreviewAddColumn(grid, width);
}

void DrawPrecedentHBPreview(PreviewGrid& grid, const clsPROHBExportItemHolder& model) {
  Header(grid, "Work done / to be done", "Incurred Dibs", "Incurred Time Costs", "Estimated Dibs",
         "Estimated Time Costs");
  // No text follows before the next row is added, so this one stays empty as a gap.
  PreviewAddRow(grid, false);

  for (const auto& slot : model.SectionsCollection) {
    // Tested before the phase's name is read, so a blank slot takes up no row.
    if (slot->IsBlank) continue;
    PreviewAddRow(grid, false);
    PreviewSetText(grid, 2, slot->PrecedentHBSection->Name(), kName);
    PreviewSetMoney(grid, 3, slot->IncurredDisbursementsTotal(), kAmount);
    PreviewSetMoney(grid, 4, slot->IncurredProfitCostsTotal(), kAmount);
    PreviewSetMoney(grid, 5, slot->EstimatedDisbursementsTotal(), kAmount);
    PreviewSetMoney(grid, 6, slot->EstimatedProfitCostsTotal(), kAmount);
    PreviewSetMoney(grid, 7, slot->GrandTotal(), kAmount);
  }

  PreviewAddRow(grid, true);
  PreviewSetText(grid, 2, "Totals", {.align = PreviewAlign::WordWrap, .bold = true});
  // The totals are asked of the model, not summed from the rows above, so a change to which slots
  // are drawn does not change them.
  PreviewSetMoney(grid, 3, model.IncurredDisbursementsTotal(), kTotal);
  PreviewSetMoney(grid, 4, model.IncurredProfitCostsTotal(), kTotal);
  PreviewSetMoney(grid, 5, model.EstimatedDisbursementsTotal(), kTotal);
  PreviewSetMoney(grid, 6, model.EstimatedProfitCostsTotal(), kTotal);
  PreviewSetMoney(grid, 7, model.GrandTotal(), kTotal);

  PreviewAddRow(grid, true);
  PreviewAddRow(grid, true);
  Header(grid, "Fee Earner Group", "Incurred Hours", "Incurred Costs", "Estimated Hours", "Estimated Costs");

  // The first phase only supplies the list of groups; the figures are the model's totals for each
  // group over the budget. There must be at least one phase, as front() needs a non-empty
  // collection.
  for (const auto& slot : model.SectionsCollection.front()->FeeEarnerGroupsCollection) {
    if (slot.IsBlank) continue;
    PreviewAddRow(grid, true);
    PreviewSetText(grid, 2, slot.FeeEarnerGroup->Name(), kName);
    PreviewSetText(grid, 3, MinutesToTime(model.FeeEarnerGroupTotalIncurredMinutes(slot)), kAmount);
    PreviewSetMoney(grid, 4, model.FeeEarnerGroupTotalIncurredCosts(slot), kAmount);
    PreviewSetText(grid, 5, MinutesToTime(model.FeeEarnerGroupTotalEstimatedMinutes(slot)), kAmount);
    PreviewSetMoney(grid, 6, model.FeeEarnerGroupTotalEstimatedCosts(slot), kAmount);
    PreviewSetMoney(grid, 7, model.FeeEarnerGroupTotalCosts(slot), kAmount);
  }
}

void DeInitPrecedentHBPreview(PreviewGrid& grid) {
  // Contains is asked first, so a position that is no cell of the grid is passed over. Shading is
  // done before the finish turns redraw on.
  for (long r = 1; r <= grid.Rows(); ++r)
    for (long c : {3, 5, 7})
      if (grid.Contains(r, c)) grid.Cell(r, c).BackColour = kShadingColour;
  PreviewPlainFinish(grid);
}

}  // namespace qv
