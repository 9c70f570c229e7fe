/*
 * Checks the dialog for a part's other work at two levels: the percentage calculation on its own,
 * as text in and text out, and the dialog with its boxes, three lists and menus. The boxes are
 * held back until Close writes them to the bill and the part, whereas the lists change the part as
 * soon as an editor is saved or a delete is confirmed. The fixture supplies the bill and keeps the
 * dialog alive between the steps of a test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "app/mdFileHandling.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oSGrid.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

// The share is the budget times the percentage over 100, given as decimal text without trailing
// zeros: 12345.00 at 2 percent is 246.90 and comes back as "246.9". Rounding to pence is left to
// the box that shows it.
TEST(OtherWork, BudgetShareIsExactAndRefusesWhatTheBoxRefuses) {
  struct Case {
    const char* budget;
    int percent;
    const char* share;  // nullptr: none
  } cases[] = {
      {"12345", 1, "123.45"},
      {"12345.00", 2, "246.9"},
      {"50,000", 1, "500"},          // the £1,000 of the label takes no part
      {"\xC2\xA3" "1,234.56", 1, "12.3456"},  // "£" as the box gives it
      {"0.01", 1, "0.0001"},
      {"", 2, "0"},                  // an empty box is 0
      {"-100", 2, "-2"},
      {"999999999.99", 2, "19999999.9998"},  // the box's largest, without loss
      {"0.1", 1, "0.001"},           // 0.1 has no exact double; here it is exact
      {"12 345", 1, nullptr},
      {"abc", 1, nullptr},
      {"1000000000", 1, nullptr},  // beyond what the box holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    const auto share = frmOtherWork::BudgetShare(c.budget, c.percent);
    if (c.share) {
      ASSERT_TRUE(share.has_value());
      // Compared as text, so that a lost or an extra digit fails, which a comparison of doubles
      // could let pass.
      EXPECT_EQ(*share, c.share);
    } else {
      // The message is evaluated only when the expectation fails, which is when `share` holds a
      // value, so the dereference is valid.
      EXPECT_FALSE(share.has_value()) << *share;
    }
  }
}

// Members are destroyed in reverse order, so the dialog goes before the bill it works on. Keep
// `dialog` declared after `b`.
struct OtherWorkDialog : ::testing::Test {
  // A second call builds the new dialog before the old one is destroyed, and references returned
  // earlier are then dead; a test that opens twice goes through `dialog` instead.
  frmOtherWork& Open() {
    dialog = std::make_unique<frmOtherWork>();
    dialog->show();
    return *dialog;
  }
  CaseWorkBill b;
  std::unique_ptr<frmOtherWork> dialog;
};

TEST_F(OtherWorkDialog, CalculateFillsTheBoxesAndWritesNothing) {
  frmOtherWork& d = Open();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorvel Pro : Other Work"));
  EXPECT_EQ(b.LogLines("frmOtherWork Opened"), 1);
  d.BudgetDraftingBox()->Text(QStringLiteral("7.00"));
  d.ApprovedBudgetBox()->Text(QStringLiteral("abc"));  // refused, and kept as typed
  // With no share to be had from "abc", the drafting box keeps its 7.00 rather than being emptied
  // or set to zero.
  emit d.findChild<oCustomButton*>(QStringLiteral("cmdCalculateBudgetDrafting"))->Click();
  EXPECT_EQ(d.BudgetDraftingBox()->Text(), QStringLiteral("7.00"));

  d.ApprovedBudgetBox()->Text(QStringLiteral("12345"));
  emit d.findChild<oCustomButton*>(QStringLiteral("cmdCalculateBudgetDrafting"))->Click();
  emit d.findChild<oCustomButton*>(QStringLiteral("cmdCalculateBudgetProcess"))->Click();
  EXPECT_EQ(d.BudgetDraftingBox()->Text(), QStringLiteral("123.45"));
  // The process share is 2 percent and the drafting share 1 percent; 246.9 gets its second decimal
  // from the box.
  EXPECT_EQ(d.BudgetProcessBox()->Text(), QStringLiteral("246.90"));
  d.ApprovedBudgetBox()->Text(QStringLiteral("1,234.56"));
  d.CalculateBudgetDrafting();
  // 1 percent of 1,234.56 is 12.3456, which the box rounds to 12.35.
  EXPECT_EQ(d.BudgetDraftingBox()->Text(), QStringLiteral("12.35"));
  // The boxes are filled by now, yet the bill still has its starting values, as the dialog has not
  // been closed.
  EXPECT_EQ(b.builder.Bill().HBApprovedBudget(), "0.00");
  EXPECT_EQ(b.builder.Bill().HBBudgetDrafting(), "0.00");
}

TEST_F(OtherWorkDialog, CloseWritesTheFiveFieldsAndSaveBeforeItDoesNot) {
  // Baseline for IsBillModified, taken before the dialog can write anything.
  ProgramBill::Current().SavedBillDigest = TextDigest::Of(b.builder.Bill().XMLOutput());
  b.builder.Bill().path(b.folder / "Bill.re1");
  Open();
  EXPECT_EQ(dialog->ApprovedBudgetBox()->Text(), QStringLiteral("0.00"));
  EXPECT_FALSE(dialog->CostsOfAssessmentCheck()->Checked());
  dialog->ApprovedBudgetBox()->Text(QStringLiteral("12345"));
  dialog->BudgetDraftingBox()->Text(QStringLiteral("1"));
  dialog->BudgetProcessBox()->Text(QStringLiteral("2"));
  dialog->CostsOfAssessmentCheck()->Checked(true);
  dialog->CostsOfAssessmentTextBox()->Text(QStringLiteral("Assessment"));
  EXPECT_FALSE(b.part->CostsOfAssessment());

  // Save writes the bill as it stands, without the entries still waiting in the boxes. That is why
  // the bill counts as unmodified and the file holds a budget of 0.00.
  dialog->findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
  EXPECT_FALSE(IsBillModified());
  // A separate bill is loaded from the file, so the check reads what was written to disk and not
  // the bill in memory.
  clsPROBill saved;
  ASSERT_TRUE(saved.LoadXML(b.folder / "Bill.re1"));
  EXPECT_EQ(saved.HBApprovedBudget(), "0.00");
  EXPECT_TRUE(dialog->isVisible());

  emit dialog->findChild<oCustomButton*>(QStringLiteral("cmdClose"))->Click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(b.builder.Bill().HBApprovedBudget(), "12345.00");
  EXPECT_EQ(b.builder.Bill().HBBudgetDrafting(), "1.00");
  EXPECT_EQ(b.builder.Bill().HBBudgetProcess(), "2.00");
  EXPECT_TRUE(b.part->CostsOfAssessment());
  EXPECT_EQ(b.part->CostsOfAssessmentText(), "Assessment");
  EXPECT_TRUE(IsBillModified());

  // The budget is the bill's: another part's dialog shows it.
  auto part2 = b.builder.Part("Second");
  // The dialog takes the current part, so the switch has to come before Open. The tick of the
  // first part must not show up here.
  CurrentPart() = part2;
  Open();
  EXPECT_EQ(dialog->ApprovedBudgetBox()->Text(), QStringLiteral("12345.00"));
  EXPECT_FALSE(dialog->CostsOfAssessmentCheck()->Checked());
  // Close writes all five, changed or not.
  b.builder.Bill().HBBudgetProcess("5.00");
  // The 5.00 went into the bill behind the open dialog, whose box still holds 2.00; Close puts the
  // 2.00 back over it.
  dialog->Close();
  EXPECT_EQ(b.builder.Bill().HBBudgetProcess(), "2.00");
}

TEST_F(OtherWorkDialog, EachListHasItsEditorAndItsDelete) {
  auto call = b.part->AddOtherWorkAttendance();
  call->Description("Call");
  // The second fee earner is chosen on purpose: the grid has to turn the stored ID into that
  // person's initials, "AB".
  call->FeeEarnerUniqueID(b.fe2->UniqueID());
  call->TTime("00:12");
  auto fee = b.part->AddOtherWorkDisbursement();
  fee->Description("Fee");
  fee->Amount("10.00");
  auto lump = b.part->AddOtherWorkBulkProfitCostsItem();
  lump->Description("Lump");
  lump->Amount("99.00");
  Open();
  EXPECT_EQ(dialog->AttendancesGrid()->CellText(1, 1), QStringLiteral("AB"));
  EXPECT_EQ(dialog->AttendancesGrid()->CellText(1, 3), QStringLiteral("00:12"));
  EXPECT_EQ(dialog->DisbursementsGrid()->CellText(1, 2), QStringLiteral("10.00"));
  EXPECT_EQ(dialog->BulkProfitCostsGrid()->CellText(1, 1), QStringLiteral("Lump"));

  // Counts the scripts that ran, so the 3 expected below shows that an editor opened for the
  // attendance, the disbursement and the lump sum.
  int opened = 0;
  WhenShown<frmTimedWorkEdit>([&](frmTimedWorkEdit& e) {
    ++opened;
    EXPECT_EQ(e.objectName(), QStringLiteral("frmOtherWorkAttendanceEdit"));
    e.DescriptionBox()->Text(QStringLiteral("New call"));
    e.Save();
  });
  emit dialog->findChild<oCustomButton*>(QStringLiteral("cmdAddAttendance"))->Click();
  EXPECT_EQ(dialog->AttendancesGrid()->Rows(), 2);
  WhenShown<frmDisbursementEdit>([&](frmDisbursementEdit& e) {
    ++opened;
    EXPECT_EQ(e.objectName(), QStringLiteral("frmOtherWorkDisbursementEdit"));
    e.Cancel();
  });
  emit dialog->findChild<oCustomButton*>(QStringLiteral("cmdAddDisbursement"))->Click();
  WhenShown<frmBulkProfitCostsItemEdit>([&](frmBulkProfitCostsItemEdit& e) {
    ++opened;
    EXPECT_EQ(e.objectName(), QStringLiteral("frmOtherWorkBulkProfitCostsItemEdit"));
    e.AmountBox()->Text(QStringLiteral("100"));
    e.Save();
  });
  // Selected first, because the emitted double click passes on the data of the selected row.
  dialog->BulkProfitCostsGrid()->SelectRow(1);
  emit dialog->BulkProfitCostsGrid()->DoubleClick(1, 1, dialog->BulkProfitCostsGrid()->SelectedItemData());
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(b.part->OtherWorkDisbursementsCollection().size(), 1u);
  // `lump` is the same object the part holds, so the saved edit is seen through it without
  // fetching the entry again.
  EXPECT_EQ(lump->Amount(), "100.00");
  EXPECT_EQ(dialog->BulkProfitCostsGrid()->CellText(1, 2), QStringLiteral("100.00"));

  // Delete asks with each list's noun and deletes the selected entry.
  struct Case {
    const char* menu;
    oSGrid* grid;
    const char* question;
  } cases[] = {
      {"mnuAttendanceDelete", dialog->AttendancesGrid(), "Are you sure you wish to delete this Attendance?"},
      {"mnuDisbursementDelete", dialog->DisbursementsGrid(), "Are you sure you wish to delete this Disbursement?"},
      {"mnuBulkProfitCostsDelete", dialog->BulkProfitCostsGrid(),
       "Are you sure you wish to delete this Bulk Profit Costs Item?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    // The counts differ by now: two attendances, as one was added above, and one entry in the
    // other two lists. The check is therefore relative.
    const long rows = c.grid->Rows();
    c.grid->SelectRow(1);
    // Emptied on each round, so that the single message found afterwards belongs to this list.
    b.context.messages.shown.clear();
    b.context.messages.answers = {MessageResult::Yes};
    QAction* entry = dialog->findChild<QAction*>(QString::fromLatin1(c.menu));
    // Stops the test before the trigger below would go through a null pointer if the menu entry is
    // not found by name.
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    EXPECT_EQ(b.context.messages.shown[0].text, c.question);
    EXPECT_EQ(c.grid->Rows(), rows - 1);
  }
  // The attendance that was added survives, which shows that a delete takes the selected row and
  // not the whole list.
  EXPECT_EQ(b.part->OtherWorkAttendancesCollection().size(), 1u);
  EXPECT_TRUE(b.part->OtherWorkDisbursementsCollection().empty());
  EXPECT_TRUE(b.part->OtherWorkBulkProfitCostsItemsCollection().empty());
}

}  // namespace
}  // namespace qv
