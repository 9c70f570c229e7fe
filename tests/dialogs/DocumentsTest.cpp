/*
 * Drives the frmDocuments dialog the way a user would, through its grid, popup menu, tick box and
 * buttons, and checks both what it shows and what it stores. The fixture owns a bill whose current
 * part has four documents items; a test adjusts those items, calls Open, selects rows and triggers
 * a menu entry. Data is set before Open so that the dialog loads it. Replies to questions are
 * queued in the bill's message list beforehand, and the questions asked are read back from there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/frmDocuments.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/document/mdCollectionOrder.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

// The current part's documents items (added out of date order) in the
// dialog, shown as the main window shows it.
struct DocumentsDialog : ::testing::Test {
  // The variable numbers give the date order, not the order of adding, so itemN is expected on
  // grid row N. The times are 00:45, 00:45, 01:00 and 00:30, or 03:00 together, and the totals in
  // the tests are sums of these.
  DocumentsDialog() {
    item3 = b.builder.DocumentsItem(b.part, b.fe1, "01:00", "Brief", "03/02/2013");
    item1 = b.builder.DocumentsItem(b.part, b.fe1, "00:45", "Letter", "01/02/2013");
    item2 = b.builder.DocumentsItem(b.part, b.fe2, "00:45", "Report", "02/02/2013");
    item4 = b.builder.DocumentsItem(b.part, b.fe2, "00:30", "Witness statement", "04/02/2013");
  }
  frmDocuments& Open() {
    // A second call replaces the dialog and destroys the earlier one, so references, menus and
    // actions taken from it must not be used afterwards.
    dialog = std::make_unique<frmDocuments>();
    dialog->show();
    return *dialog;
  }
  // Selects exactly these rows (from 1).
  void Select(std::initializer_list<int> rows) {
    // Rows count from 1 here but from 0 in the Qt model, hence the row - 1. The old selection is
    // cleared first, so an empty list leaves nothing selected.
    QTableView* view = dialog->Grid()->Grid();
    view->selectionModel()->clear();
    for (int row : rows)
      view->selectionModel()->select(view->model()->index(row - 1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Looks the entry up by object name, not by its caption. findChild returns null for an unknown
  // name, and the tests use the result directly.
  QAction* Entry(const char* name) const { return dialog->PopupMenu()->findChild<QAction*>(QString::fromLatin1(name)); }
  QMenu* SubMenu(const char* name) const { return dialog->PopupMenu()->findChild<QMenu*>(QString::fromLatin1(name)); }
  QString Total() const { return dialog->TotalEstimatedTimeLabel()->text(); }
  std::string Descriptions() const {
    std::string out;
    // Joins column 4 of the rows with commas, so that one comparison covers both which items are
    // listed and their order.
    for (long row = 1; row <= dialog->Grid()->Rows(); ++row)
      out += (row > 1 ? "," : "") + dialog->Grid()->CellText(row, 4).toStdString();
    return out;
  }

  // Members are destroyed in reverse order, so the dialog goes first and the bill it works on goes
  // last. Keep the dialog declared after the bill.
  CaseWorkBill b;
  std::shared_ptr<clsPRODocumentsItem> item1, item2, item3, item4;
  std::unique_ptr<frmDocuments> dialog;
};

TEST_F(DocumentsDialog, ListsTheItemsInDateOrderWithTheMenuOfTheLayout) {
  frmDocuments& d = Open();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorvel Pro : Documents"));
  EXPECT_EQ(b.LogLines("frmDocuments Opened"), 1);
  EXPECT_EQ(Descriptions(), "Letter,Report,Brief,Witness statement");
  EXPECT_EQ(d.Grid()->CellText(1, 1), QStringLiteral("01/02/2013"));
  EXPECT_EQ(d.Grid()->CellText(1, 3), QStringLiteral("JS"));
  EXPECT_EQ(d.Grid()->CellText(1, 5), QStringLiteral("00:45"));
  EXPECT_TRUE(d.Grid()->CellIsSymbol(1, 6));
  // The redraw numbers the items in the order shown.
  EXPECT_EQ(item1->OrderID(), 1);
  // Brief was added first but is third by date, so its number shows that the order shown was
  // written back to the items.
  EXPECT_EQ(item3->OrderID(), 3);
  // The total counts only items marked as estimated, and none is marked yet.
  EXPECT_EQ(Total(), QStringLiteral("00:00"));

  QStringList entries;
  // Separators become "-", so the comparison covers the grouping of the entries as well as their
  // captions.
  for (QAction* a : d.PopupMenu()->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(entries.join(QLatin1Char('|')),
            QStringLiteral("Copy to Part|Move to Part|-|Mark as Estimated|Mark as Non Estimated|-|Set Enhancement To|"
                           "Turn Enhancement Off|-|Set CLS Schedule Enhancement To|"
                           "Turn CLS Schedule Enhancement Off|-|Delete"));
  QStringList jumps;
  for (QAction* a : d.MenuBar()->actions().at(1)->menu()->actions()) jumps << a->text();
  EXPECT_EQ(jumps, (QStringList{"Chronology", "Parties", "Narrative"}));
}

// Runs the same marking with different selections and answers. Letter, Report and Brief give 45 +
// 45 + 60 = 150 minutes, shown as 02:30; answering No or selecting nothing leaves 00:00.
TEST_F(DocumentsDialog, MarkingAsksThenChangesTheSelectedItemsOnly) {
  struct Case {
    const char* name;
    std::vector<int> rows;
    MessageResult answer;
    const char* total;
  } cases[] = {
      {"three selected, Yes", {1, 2, 3}, MessageResult::Yes, "02:30"},
      {"three selected, No", {1, 2, 3}, MessageResult::No, "00:00"},
      {"nothing selected, Yes", {}, MessageResult::Yes, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left items marked, so each case starts from none and opens a new
    // dialog.
    for (const auto& item : b.part->DocumentsItemsCollection()) item->Estimated(false);
    Open();
    QTableView* view = dialog->Grid()->Grid();
    view->selectionModel()->clear();
    // The rows come from a vector, which Select cannot take because it expects an initializer
    // list, so the selection is made here in the same way.
    for (int row : c.rows)
      view->selectionModel()->select(view->model()->index(row - 1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    b.context.messages.shown.clear();
    b.context.messages.answers = {c.answer};
    Entry("mnuMarkAsEstimated")->trigger();
    // One question is expected in each case, even with nothing selected. The list was cleared just
    // before, so the count covers this case alone.
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    EXPECT_EQ(b.context.messages.shown[0].text, "Mark all of the selected Documents Items as Estimated Time?");
    EXPECT_EQ(b.context.messages.shown[0].title, "Estimated Time");
    EXPECT_EQ(b.context.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Total(), QString::fromLatin1(c.total));
    EXPECT_FALSE(item4->Estimated());
  }

  // Marking as not estimated, the other way.
  for (const auto& item : b.part->DocumentsItemsCollection()) item->Estimated(true);
  Open();
  EXPECT_EQ(Total(), QStringLiteral("03:00"));
  // Report (45) and Witness statement (30) lose the mark, so the total falls from 180 to 105
  // minutes, shown as 01:45.
  Select({2, 4});
  b.context.messages.shown.clear();
  b.context.messages.answers = {MessageResult::Yes};
  Entry("mnuMarkAsNonEstimated")->trigger();
  EXPECT_EQ(b.context.messages.shown.at(0).text, "Mark all of the selected Documents Items as Non Estimated Time?");
  EXPECT_EQ(Total(), QStringLiteral("01:45"));
  EXPECT_FALSE(item2->Estimated());
  EXPECT_TRUE(item1->Estimated());
  // No other flag of the items is touched.
  EXPECT_FALSE(item2->IncludeInEnhancements());
}

TEST_F(DocumentsDialog, EnhancementEntriesCarryTheirEnhancement) {
  // Stored OrderIDs with a gap and out of collection order: the menu lists
  // Complexity (1) then Urgency (5), and each entry links its own one.
  b.enh2->OrderID(1);
  b.enh1->OrderID(5);
  // Two items start with a CLS schedule link to Complexity, so that the steps below can show that
  // the ordinary link and the schedule link change independently.
  for (const auto& item : {item1, item2}) {
    item->IncludeInCLSScheduleEnhancements(true);
    item->CLSScheduleEnhancementUniqueID(b.enh2->UniqueID());
  }
  Open();
  QMenu* set = SubMenu("mnuSetEnhancementTo");
  // An assertion rather than an expectation, because the lines below index both entries.
  ASSERT_EQ(set->actions().size(), 2);
  EXPECT_EQ(set->actions()[0]->text(), QStringLiteral("Complexity"));
  EXPECT_EQ(set->actions()[1]->text(), QStringLiteral("Urgency"));
  Select({1, 2});
  set->actions()[1]->trigger();
  for (const auto& item : {item1, item2}) {
    EXPECT_TRUE(item->IncludeInEnhancements());
    EXPECT_EQ(item->EnhancementUniqueID(), b.enh1->UniqueID());
  }
  EXPECT_FALSE(item3->IncludeInEnhancements());
  EXPECT_TRUE(dialog->Grid()->CellIsSymbol(1, 8));

  Select({1});
  // Turning off clears the flag and also empties the stored link.
  Entry("mnuTurnEnhancementOff")->trigger();
  EXPECT_FALSE(item1->IncludeInEnhancements());
  EXPECT_EQ(item1->EnhancementUniqueID(), "");
  // The CLS schedule link is untouched.
  EXPECT_TRUE(item1->IncludeInCLSScheduleEnhancements());
  EXPECT_EQ(item1->CLSScheduleEnhancementUniqueID(), b.enh2->UniqueID());
  EXPECT_EQ(item2->EnhancementUniqueID(), b.enh1->UniqueID());

  // Item 3 gets its first schedule link here, while item 2 already has both kinds of link. Its
  // ordinary link must stay on Urgency throughout.
  Select({2, 3});
  SubMenu("mnuSetCLSScheduleEnhancementTo")->actions()[1]->trigger();
  EXPECT_EQ(item3->CLSScheduleEnhancementUniqueID(), b.enh1->UniqueID());
  EXPECT_TRUE(item3->IncludeInCLSScheduleEnhancements());
  EXPECT_EQ(item2->EnhancementUniqueID(), b.enh1->UniqueID());
  Select({2});
  Entry("mnuTurnCLSScheduleEnhancementOff")->trigger();
  EXPECT_FALSE(item2->IncludeInCLSScheduleEnhancements());
  EXPECT_EQ(item2->CLSScheduleEnhancementUniqueID(), "");
  EXPECT_EQ(item2->EnhancementUniqueID(), b.enh1->UniqueID());
  EXPECT_TRUE(item2->IncludeInEnhancements());

  // An entry whose enhancement has left the part does nothing.
  QAction* urgency = set->actions()[1];
  // The delete goes by Index, the position in the collection, and not by the OrderID set above.
  // The action was taken from the menu beforehand and is triggered only after its enhancement is
  // gone.
  b.part->DeleteEnhancement(b.enh1->Index());
  Select({3});
  urgency->trigger();
  EXPECT_FALSE(item3->IncludeInEnhancements());
}

TEST_F(DocumentsDialog, APartWithoutEnhancementsOffersNone) {
  // Deleting position 1 twice removes both enhancements, because the second moves up to 1 after
  // the first delete.
  b.part->DeleteEnhancement(1);
  b.part->DeleteEnhancement(1);
  Open();
  for (const char* name : {"mnuSetEnhancementTo", "mnuSetCLSScheduleEnhancementTo"}) {
    SCOPED_TRACE(name);
    QMenu* menu = SubMenu(name);
    // An empty list still gives one entry, a disabled line of text, so there is nothing to
    // trigger.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("No items available"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
  }
}

TEST_F(DocumentsDialog, DeleteRemovesTheSelectedItemsAndTheirTime) {
  // Letter, Brief and Witness statement are marked: 45 + 60 + 30 = 135 minutes, or 02:15. Report
  // stays unmarked and adds nothing.
  for (const auto& item : {item1, item3, item4}) item->Estimated(true);
  Open();
  EXPECT_EQ(Total(), QStringLiteral("02:15"));
  // With nothing selected the question is asked and nothing deleted.
  Select({});
  // One answer for each of the three delete attempts below, used in order: Yes with nothing
  // selected, No with two rows selected, then Yes.
  b.context.messages.answers = {MessageResult::Yes, MessageResult::No, MessageResult::Yes};
  Entry("mnuDelete")->trigger();
  EXPECT_EQ(Descriptions(), "Letter,Report,Brief,Witness statement");
  Select({1, 3});
  Entry("mnuDelete")->trigger();
  EXPECT_EQ(Descriptions(), "Letter,Report,Brief,Witness statement");
  // The grid's own delete signal must lead to the same question as the menu entry. Rows 1 and 3
  // are still selected from the refused attempt, so Letter and Brief go and only the 00:30 of
  // Witness statement is left in the total.
  emit dialog->Grid()->DeletePressed();
  ASSERT_EQ(b.context.messages.shown.size(), 3u);
  EXPECT_EQ(b.context.messages.shown[2].text, "Are you sure you wish to delete the selected Documents Items?");
  EXPECT_EQ(b.context.messages.shown[2].title, "Delete?");
  EXPECT_EQ(Descriptions(), "Report,Witness statement");
  EXPECT_EQ(Total(), QStringLiteral("00:30"));
}

TEST_F(DocumentsDialog, TheScheduleTickIsWrittenAtOnceAndOnlyByTheUser) {
  // A stored value spelt otherwise than the program writes it stays as it
  // is while the dialog loads.
  b.part->LetText("scheduleofdocuments", "true");
  Open();
  EXPECT_TRUE(dialog->ScheduleOfDocumentsCheck()->Checked());
  // Had loading the tick box written its state back, the raw text would now have the program's own
  // spelling.
  EXPECT_EQ(b.part->GetRaw("scheduleofdocuments"), "true");
  dialog->ScheduleOfDocumentsCheck()->Checked(false);
  EXPECT_FALSE(b.part->ScheduleOfDocuments());
  dialog->ScheduleOfDocumentsCheck()->Checked(true);
  EXPECT_TRUE(b.part->ScheduleOfDocuments());
}

TEST_F(DocumentsDialog, TheEditorAddsAndEditsAndTheTotalFollows) {
  Open();
  // The script for the editor is registered before the click that opens it, so that it is ready
  // when the window appears.
  WhenShown<frmTimedWorkEdit>([](frmTimedWorkEdit& editor) {
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Quorvel Pro : Document Item"));
    editor.Cancel();
  });
  emit dialog->findChild<oCustomButton*>(QStringLiteral("cmdAdd"))->Click();
  EXPECT_EQ(b.part->DocumentsItemsCollection().size(), 4u);

  WhenShown<frmTimedWorkEdit>([](frmTimedWorkEdit& editor) {
    editor.EstimatedCheck()->Checked(true);
    editor.Save();
  });
  // Row 3 is Brief, at 01:00. It is selected first because the signal below passes on the selected
  // row's data.
  dialog->Grid()->SelectRow(3);
  emit dialog->Grid()->DoubleClick(3, 1, dialog->Grid()->SelectedItemData());
  EXPECT_TRUE(item3->Estimated());
  EXPECT_EQ(Total(), QStringLiteral("01:00"));
}

TEST_F(DocumentsDialog, CopyAndMoveToPartTakeTheSelectedItemsToTheEntrysPart) {
  auto target = b.builder.Part("");  // captioned "Part 2"
  // Dated between the two items to be copied, so the copies must be sorted in around it rather
  // than added at the end.
  auto existing = b.builder.DocumentsItem(target, b.fe1, "00:06", "Already there", "02/02/2013");
  for (const auto& item : {item1, item3}) {
    item->Estimated(true);
    item->IncludeInEnhancements(true);
    item->EnhancementUniqueID(b.enh1->UniqueID());
  }
  Open();
  QMenu* copy = SubMenu("mnuCopyToPart");
  QMenu* move = SubMenu("mnuMoveToPart");
  for (QMenu* menu : {copy, move}) {
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Costs"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Part 2"));
  }

  // Letter (01/02) and Brief (03/02), both linked to Urgency at 25.
  Select({1, 3});
  copy->actions()[1]->trigger();
  EXPECT_EQ(Descriptions(), "Letter,Report,Brief,Witness statement");
  // Two copied items share one enhancement, so the target gets a single copy of it, not one for
  // each item.
  ASSERT_EQ(target->EnhancementsCollection().size(), 1u);
  const auto made = target->Enhancement(1);
  EXPECT_EQ(made->Name(), "Urgency");
  EXPECT_EQ(made->Rate(), "25");
  std::string order;
  for (const auto& item : SortByProperty(target->DocumentsItemsCollection(), "OrderID")) {
    order += item->Description() + "/" + std::to_string(item->OrderID()) + " ";
    // The item that was already there has no link to the new enhancement and is left out of these
    // checks.
    if (item != existing) {
      EXPECT_EQ(item->EnhancementUniqueID(), made->UniqueID());
      EXPECT_TRUE(item->Estimated());
    }
  }
  EXPECT_EQ(order, "Letter/1 Already there/2 Brief/3 ");

  // Moving everything out leaves an empty list and no estimated time.
  EXPECT_EQ(Total(), QStringLiteral("01:45"));
  Select({1, 2, 3, 4});
  move->actions()[1]->trigger();
  EXPECT_EQ(dialog->Grid()->Rows(), 0);
  EXPECT_TRUE(b.part->DocumentsItemsCollection().empty());
  EXPECT_EQ(Total(), QStringLiteral("00:00"));
  // One item already there, two copies and four moved make seven. The enhancement count stays at
  // one, because the moved items use the Urgency made by the copy.
  EXPECT_EQ(target->DocumentsItemsCollection().size(), 7u);
  EXPECT_EQ(target->EnhancementsCollection().size(), 1u);
}

TEST_F(DocumentsDialog, APartEntryWhosePartHasGoneDoesNothing) {
  auto other = b.builder.Part("Other");
  Open();
  // The entry is taken while its part still exists and triggered after the part is deleted. A move
  // that went ahead would take items out of the current part, so both parts are checked.
  QAction* toOther = SubMenu("mnuMoveToPart")->actions()[1];
  b.builder.Bill().DeletePart(other->Index());
  Select({1, 2});
  toOther->trigger();
  EXPECT_EQ(b.part->DocumentsItemsCollection().size(), 4u);
  EXPECT_TRUE(other->DocumentsItemsCollection().empty());
}

}  // namespace
}  // namespace qv
