/*
 * Drives the split-party and enhancement lists of a bill part through their real windows and
 * checks the part, the grid and the recorded messages afterwards. A test shows a list on the
 * fixture's bill, scripts the editor or queues the message answers that the next step will need,
 * and only then triggers that step. Editor scripts and answers therefore come before the call that
 * uses them. The bill's message record is shared state that grows through a test, so tests clear
 * it or compare its size before judging a new step.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include "CaseWorkFixture.h"
#include "dialogs/ModalScript.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmEnhancementEdit.h"
#include "dialogs/frmEnhancements.h"
#include "dialogs/frmSplitParties.h"
#include "dialogs/frmSplitPartyEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROSplitParty.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

// Titles() reduces the recorded messages to their titles, so one comparison checks how many were
// shown, which ones and in what order.
struct PartLists : ::testing::Test {
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (const auto& m : b.context.messages.shown) out.push_back(m.title);
    return out;
  }
  CaseWorkBill b;
};

TEST_F(PartLists, SplitPartiesMustTotalExactlyOneHundredOrTheUserSaysSo) {
  const struct {
    // An empty list totals 0 and so asks. The row with unreadable text expects it to add nothing,
    // leaving 100.00 and no question.
    std::vector<const char*> percents;
    bool asks;
  } cases[] = {
      {{}, true},
      {{"33.33", "33.33", "33.34"}, false},
      {{"100"}, false},
      {{"33.33", "33.33", "33.33"}, true},  // 99.99
      {{"50.00", "50.01"}, true},           // 100.01
      {{"not a number", "100.00"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percents.size());
    // A new part for each case keeps the percentages of earlier cases out of the total, while the
    // bill and its message record carry on.
    auto part = b.builder.Part();
    for (const char* percent : c.percents) {
      auto s = part->AddSplitParty();
      s->Name("Party");
      s->Percent(percent);
    }
    b.context.messages.shown.clear();
    // The answer is queued before CloseList, which asks its question and acts on the reply before
    // it returns.
    b.context.messages.answers = {MessageResult::No};
    frmSplitParties list;
    list.Initialise(part);
    list.show();
    list.CloseList();
    if (c.asks) {
      // This has to be an ASSERT, because the next lines index the first message and could not run
      // on an empty record.
      ASSERT_EQ(b.context.messages.shown.size(), 1u);
      EXPECT_EQ(b.context.messages.shown[0].title, "NOTE!");
      EXPECT_EQ(b.context.messages.shown[0].text,
                "The total of all percentages does not add up to 100%. Continue anyway?");
      EXPECT_TRUE(list.isVisible());  // No keeps the list open, unchanged
      EXPECT_EQ(part->SplitPartiesCollection().size(), c.percents.size());
      b.context.messages.answers = {MessageResult::Yes};
      list.CloseList();
    } else {
      EXPECT_TRUE(b.context.messages.shown.empty());
    }
    // Both paths end here: a total of 100 closes at the first CloseList, any other total at the
    // second one, answered Yes.
    EXPECT_FALSE(list.isVisible());
  }
}

TEST_F(PartLists, SplitPartiesAreAddedEditedAndDeletedOnlyFromTheMenu) {
  frmSplitParties list;
  list.Initialise(b.part);
  list.show();
  // A blank name is refused; a percent left at 0.00 is accepted.
  WhenShown<frmSplitPartyEdit>([](frmSplitPartyEdit& edit) {
    // The first Save meets the blank name and must leave the editor open. The second one closes
    // it, which lets Add return to the test.
    edit.Save();
    EXPECT_TRUE(edit.isVisible());
    edit.NameBox()->Text("Claimant 1");
    edit.Save();
  });
  list.List()->Add();
  ASSERT_EQ(b.part->SplitPartiesCollection().size(), 1u);
  EXPECT_EQ(b.part->SplitParty(1)->Percent(), "0.00");
  // One title for two saves shows that the percent of 0.00 raised no message of its own.
  EXPECT_EQ(Titles(), std::vector<std::string>({"Required Fields"}));
  WhenShown<frmSplitPartyEdit>([](frmSplitPartyEdit& edit) {
    EXPECT_EQ(edit.NameBox()->Text(), "Claimant 1");
    // Typed as 60, the percent is stored and shown as 60.00, which the checks on the part and on
    // the grid cell rely on.
    edit.PercentBox()->Text("60");
    edit.Save();
  });
  oSGrid* grid = list.SplitPartiesGrid();
  grid->SelectRow(1);
  // The arguments are row, column and the row's item data. Emitting the signal opens the editor
  // without needing mouse positions.
  emit grid->DoubleClick(1, 1, 1);
  EXPECT_EQ(b.part->SplitParty(1)->Percent(), "60.00");
  EXPECT_EQ(grid->CellText(1, 2), "60.00");

  b.context.messages.shown.clear();
  // The Delete key must do nothing in this list, not even ask. Clearing the record first makes
  // that visible, and the menu action below is then the way that deletes.
  emit grid->DeletePressed();
  EXPECT_TRUE(b.context.messages.shown.empty());
  b.context.messages.answers = {MessageResult::Yes};
  list.findChild<QAction*>(QStringLiteral("mnuSplitPartiesDelete"))->trigger();
  EXPECT_EQ(Titles(), std::vector<std::string>({"Delete?"}));
  EXPECT_EQ(b.context.messages.shown[0].text, "Are you sure you wish to delete this Split Party?");
  EXPECT_TRUE(b.part->SplitPartiesCollection().empty());
  list.Unload();
}

TEST_F(PartLists, AnEnhancementInUseIsNotDeleted) {
  // The attendance refers to the first enhancement by its unique ID, and that reference alone is
  // what makes row 1 undeletable.
  b.builder.Attendance(b.step, b.fe1, "00:06")->EnhancementUniqueID(b.enh1->UniqueID());
  frmEnhancements list;
  list.Initialise(b.part);
  list.show();
  oSGrid* grid = list.EnhancementsGrid();
  ASSERT_EQ(grid->Rows(), 2);
  grid->SelectRow(1);
  emit grid->DeletePressed();
  EXPECT_EQ(Titles(), std::vector<std::string>({"Cannot Delete"}));
  EXPECT_EQ(b.context.messages.shown[0].text,
            "This Enhancement is in use. Please remove all uses of it before deleting");
  EXPECT_EQ(b.part->EnhancementsCollection().size(), 2u);

  // One that nothing names is asked for, and goes on Yes (the Delete key
  // deletes here).
  grid->SelectRow(2);
  // The answers are used in order: No for the Delete key, which leaves both enhancements, then Yes
  // for the menu action, which leaves one.
  b.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  emit grid->DeletePressed();
  EXPECT_EQ(b.part->EnhancementsCollection().size(), 2u);
  list.findChild<QAction*>(QStringLiteral("mnuEnhancementsDelete"))->trigger();
  ASSERT_EQ(b.part->EnhancementsCollection().size(), 1u);
  // The record still holds the earlier refusal and the question answered No, so the latest message
  // is read from the end.
  EXPECT_EQ(b.context.messages.shown.back().text, "Are you sure you wish to delete this Enhancement?");
  EXPECT_EQ(grid->Rows(), 1);
  // With no row selected nothing is asked.
  grid->Grid()->selectionModel()->clear();
  // Earlier messages were not cleared, so the test compares the count before and after the key
  // instead of expecting an empty record.
  const auto shown = b.context.messages.shown.size();
  emit grid->DeletePressed();
  EXPECT_EQ(b.context.messages.shown.size(), shown);
  list.Unload();
}

TEST_F(PartLists, EnhancementEditorNeedsOnlyAName) {
  frmEnhancements list;
  list.Initialise(b.part);
  list.show();
  WhenShown<frmEnhancementEdit>([](frmEnhancementEdit& edit) {
    EXPECT_EQ(edit.RateBox()->Text(), "0.00");
    // Saving with the rate at 0.00 and no name is refused. Adding a name is enough for the second
    // Save to close the editor.
    edit.Save();
    EXPECT_TRUE(edit.isVisible());
    edit.NameBox()->Text("Novelty");
    edit.Save();
  });
  list.List()->Add();
  ASSERT_EQ(b.part->EnhancementsCollection().size(), 3u);
  const auto& added = b.part->EnhancementsCollection().back();
  EXPECT_EQ(added->Name(), "Novelty");
  EXPECT_EQ(added->Rate(), "0.00");
  // The part starts with two enhancements, so the new one is numbered 3.
  EXPECT_EQ(added->OrderID(), 3);
  EXPECT_FALSE(added->UniqueID().empty());
  EXPECT_EQ(list.EnhancementsGrid()->Rows(), 3);
  // Cancel makes nothing.
  WhenShown<frmEnhancementEdit>([](frmEnhancementEdit& edit) {
    // The name is filled in so that a Save would have succeeded; it is therefore Cancel that keeps
    // the count at 3.
    edit.NameBox()->Text("Dropped");
    edit.Cancel();
  });
  list.List()->Add();
  EXPECT_EQ(b.part->EnhancementsCollection().size(), 3u);
  list.Unload();
}

}  // namespace
}  // namespace qv
