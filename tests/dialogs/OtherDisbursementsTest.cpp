/*
 * Takes one part with two disbursements through the list dialog: first the rows shown, then a
 * cancelled add, a saved edit and a confirmed delete. The steps build on each other, so the counts
 * and row numbers further down depend on those before.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmOtherDisbursements.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

TEST(OtherDisbursements, ListsEditsAndDeletesThePartsOwnDisbursements) {
  CaseWorkBill b;
  auto fee = b.part->AddOtherDisbursement();
  fee->Description("Court fee");
  fee->Amount("100.00");
  fee->AdditionalLiability(true);
  auto copy = b.part->AddOtherDisbursement();
  copy->Description("Copying");
  copy->Amount("5.00");
  copy->VAT("0.88");
  frmOtherDisbursements dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel Pro : Other Disbursements"));
  EXPECT_EQ(b.LogLines("frmOtherDisbursements Opened"), 1);
  EXPECT_EQ(dialog.MenuBar()->actions().size(), 1);  // File only, no Jump To
  oSGrid* grid = dialog.Grid();
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("Copying"));
  EXPECT_EQ(grid->CellText(2, 3), QStringLiteral("0.88"));
  // "Add Liab" shows a tick or a cross.
  EXPECT_TRUE(grid->CellIsSymbol(1, 4));
  EXPECT_TRUE(grid->CellIsSymbol(2, 4));
  EXPECT_NE(grid->CellText(1, 4), grid->CellText(2, 4));

  // Queued before the click, because the click opens the editor modally and returns once it has
  // closed.
  WhenShown<frmDisbursementEdit>([](frmDisbursementEdit& editor) {
    EXPECT_EQ(editor.objectName(), QStringLiteral("frmOtherDisbursementEdit"));
    editor.DescriptionBox()->Text(QStringLiteral("Never saved"));
    editor.Cancel();
  });
  emit dialog.findChild<oCustomButton*>(QStringLiteral("cmdAdd"))->Click();
  // Cancel leaves no trace of the new entry: the part and the grid both stay at two.
  EXPECT_EQ(b.part->OtherDisbursementsCollection().size(), 2u);
  EXPECT_EQ(grid->Rows(), 2);

  WhenShown<frmDisbursementEdit>([](frmDisbursementEdit& editor) {
    EXPECT_EQ(editor.DescriptionBox()->Text(), QStringLiteral("Copying"));
    editor.DescriptionBox()->Text(QStringLiteral("Photocopying"));
    editor.Save();
  });
  // The double click is emitted by hand and selects nothing itself, so row 2 must be selected
  // first for SelectedItemData to belong to it.
  grid->SelectRow(2);
  emit grid->DoubleClick(2, 1, grid->SelectedItemData());
  EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("Photocopying"));

  // The answer has to be waiting before the delete is triggered, since the question is asked
  // during the trigger.
  b.context.messages.answers = {MessageResult::Yes};
  grid->SelectRow(1);
  dialog.findChild<QAction*>(QStringLiteral("mnuDelete"))->trigger();
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].text, "Are you sure you wish to delete this Disbursement?");
  ASSERT_EQ(b.part->OtherDisbursementsCollection().size(), 1u);
  // Entries count from 1: with "Court fee" gone, the former second entry is now number 1.
  EXPECT_EQ(b.part->OtherDisbursement(1)->Description(), "Photocopying");
  EXPECT_EQ(grid->Rows(), 1);
}

}  // namespace
}  // namespace qv
