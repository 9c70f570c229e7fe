/*
 * Runs a small list dialog built on frmCaseWorkForm and CaseWorkList through the shared row
 * commands, the File menu's save and the jumps between dialogs. The grid shows a step's
 * attendances; the list turns a selected row into a position and calls back into the dialog,
 * asking first where something is to be deleted. The fixture fills the step with attendances a to
 * e, so their joined descriptions tell which ones are left. The last test links two such dialogs
 * and lets ShowModalChain run them, with the user's part played by their onShown hooks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "CaseWorkFixture.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCaseWorkForm.h"
#include "dialogs/mdJumpTo.h"
#include "app/mdFileHandling.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

// A list dialog as the case-work dialogs build one: a grid of the step's
// attendances with the shared list commands, the File menu and Jump To.
class TestListDialog : public frmCaseWorkForm {
 public:
  TestListDialog(const QString& name, const std::shared_ptr<clsPROChronologyStep>& step)
      : frmCaseWorkForm(name, QStringLiteral("Chronology"), 9000, 6000), step_(step) {
    // Form_Load runs again at each showing, which is why it clears the grid before filling it.
    LoadAtEveryShowing();
    SetHeader(QStringLiteral("Chronology"), QStringLiteral("The steps"), 2);
    grid = new oSGrid(Body());
    Place(grid, 120, 1320, 8000, 3000);
    // The callbacks take positions in the step's collection, counted from 1. Opening merely
    // records the position, so tests can read from opened what would have been edited; adding
    // arrives there as 0.
    list = new CaseWorkList(
        grid,
        {"Attendance", "Attendances", [this] { return static_cast<long>(step_->AttendancesCollection().size()); },
         [this](long position) { opened.push_back(position); },
         [this](long position) { step_->DeleteAttendance(position); }},
        this);
    popup = list->MakePopupMenu(this, QStringLiteral("mnuPopup"));
    AddFileSaveMenu();
  }
  void Form_Load() override {
    grid->ClearAll();
    grid->ItemCollection(step_->AttendancesCollection());
    grid->AddColumn(QStringLiteral("Description"), 0, 0, 100, "Description");
    grid->Draw();
    if (onLoad) onLoad();
  }
  // The zero timer holds the hook back until control returns to the event loop, so a hook may jump
  // away or unload the dialog without doing so in the middle of its own show event.
  void showEvent(QShowEvent* event) override {
    frmCaseWorkForm::showEvent(event);
    if (onShown) QTimer::singleShot(0, this, onShown);
  }
  using frmCaseWorkForm::AddJumpTo;

  oSGrid* grid;
  CaseWorkList* list;
  QMenu* popup;
  std::vector<long> opened;
  std::function<void()> onLoad, onShown;

 private:
  std::shared_ptr<clsPROChronologyStep> step_;
};

std::string Descriptions(const clsPROChronologyStep& step) {
  std::string out;
  for (const auto& a : step.AttendancesCollection()) out += a->Description();
  return out;
}

struct ListDialog : ::testing::Test {
  ListDialog() {
    // The attendances have to be there before show, which loads the grid.
    for (const char* d : {"a", "b", "c", "d", "e"}) b.builder.Attendance(b.step, b.fe1, "00:06", d);
    dialog.show();
  }
  QAction* PopupDelete() { return dialog.popup->findChild<QAction*>(QStringLiteral("mnuPopupDelete")); }
  CaseWorkBill b;
  // Declared after b because it is built from b.step, and so that it is destroyed before the bill
  // it displays.
  TestListDialog dialog{QStringLiteral("frmTestList"), b.step};
};

TEST_F(ListDialog, RowCommandsActOnTheSelectedRowOnly) {
  EXPECT_EQ(dialog.grid->PopupMenuName(), QStringLiteral("mnuPopup"));
  // With no row selected, the delete command, a double click carrying 0 and an edit of position 0
  // must all pass silently, without a question.
  dialog.grid->Grid()->selectionModel()->clear();
  PopupDelete()->trigger();
  emit dialog.grid->DoubleClick(1, 1, 0);
  dialog.list->Edit(0);
  EXPECT_TRUE(b.context.messages.shown.empty());
  EXPECT_TRUE(dialog.opened.empty());
  EXPECT_EQ(Descriptions(*b.step), "abcde");

  dialog.grid->SelectRow(2);
  // The third argument is the position of the entry in the row, which is what the list opens.
  emit dialog.grid->DoubleClick(2, 1, dialog.grid->SelectedItemData());
  dialog.list->Edit(9);  // no entry there
  dialog.list->Add();
  // Only the double click (2) and the addition (0) were passed on; position 9 lies beyond the five
  // attendances and was dropped.
  EXPECT_EQ(dialog.opened, (std::vector<long>{2, 0}));

  // No leaves "b" in place and still selected, so the Delete key that follows acts on the same row
  // and takes the Yes.
  b.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  PopupDelete()->trigger();
  EXPECT_EQ(Descriptions(*b.step), "abcde");
  emit dialog.grid->DeletePressed();
  EXPECT_EQ(Descriptions(*b.step), "acde");
  ASSERT_EQ(b.context.messages.shown.size(), 2u);
  EXPECT_EQ(b.context.messages.shown[1].text, "Are you sure you wish to delete this Attendance?");
  EXPECT_EQ(b.context.messages.shown[1].title, "Delete?");
  EXPECT_EQ(dialog.grid->Rows(), 4);
}

TEST_F(ListDialog, MultiSelectDeletesExactlyTheSelectedEntries) {
  dialog.grid->MultiSelect(true);
  dialog.grid->Grid()->selectionModel()->clear();
  // Two answers are needed, since with multiple selection the question is asked even when nothing
  // is selected, unlike with a single selection.
  b.context.messages.answers = {MessageResult::Yes, MessageResult::Yes};
  PopupDelete()->trigger();  // asks, and deletes nothing
  EXPECT_EQ(Descriptions(*b.step), "abcde");
  auto* sm = dialog.grid->Grid()->selectionModel();
  // These are the view's own rows, counted from 0, so they stand for a, c and e. Positions shift
  // while entries are deleted: removing 1, 3 and 5 in that order without allowing for it would
  // take a, then d, and find nothing at 5, leaving "bce" instead of "bd".
  for (int row : {0, 2, 4})
    sm->select(dialog.grid->Grid()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  PopupDelete()->trigger();
  EXPECT_EQ(Descriptions(*b.step), "bd");
  ASSERT_EQ(b.context.messages.shown.size(), 2u);
  EXPECT_EQ(b.context.messages.shown[1].text, "Are you sure you wish to delete the selected Attendances?");
  EXPECT_EQ(dialog.grid->Rows(), 2);
}

TEST_F(ListDialog, FileSaveSavesTheBillAndStaysOpen) {
  QAction* save = dialog.findChild<QAction*>(QStringLiteral("mnuSave"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(dialog.MenuBar()->actions().at(0)->text(), QStringLiteral("File"));
  int asked = 0;
  std::string chosen;
  FileCommandHooks hooks;
  // Plays the Save As dialog. An empty chosen stands for Cancel; otherwise the bill receives the
  // path before true is returned, as the save that follows needs it. Both variables are captured
  // by reference, so setting chosen later changes what the next trigger does.
  hooks.ShowSaveAsDialog = [&] {
    ++asked;
    if (chosen.empty()) return false;
    CurrentBill()->path(chosen);
    return true;
  };
  ScopedFileCommandHooks scope(hooks);
  save->trigger();  // Save As cancelled: nothing saved
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialog.isVisible());
  chosen = (b.folder / "Bill.re1");
  save->trigger();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_FALSE(IsBillModified());
  save->trigger();  // a bill with a path is saved without asking
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(dialog.isVisible());
  // The layout sits below the menu bar; the window grows by it.
  EXPECT_EQ(dialog.Body()->y(), dialog.MenuBar()->height());
  EXPECT_EQ(dialog.height(), 400 + dialog.MenuBar()->height());
}

TEST(JumpTo, AChainShowsOneDialogAtATimeAndEndsWithTheLast) {
  CaseWorkBill b;
  TestListDialog chronology(QStringLiteral("frmTestChronology"), b.step);
  TestListDialog parties(QStringLiteral("frmTestParties"), b.step);
  // The jump hands back the address of a dialog that lives on the test's stack, so ownership stays
  // with the test.
  auto target = [](TestListDialog& d, const char* caption, Qt::Key key) {
    return TestListDialog::JumpTarget{QString::fromLatin1(caption), QKeySequence(Qt::CTRL | key),
                                       [&d] { return &d; }, nullptr};
  };
  chronology.AddJumpTo({target(parties, "Parties", Qt::Key_P)}, 5400);
  bool allowed = false;
  // A copy of the target gets the check before it is handed to AddJumpTo. The check reads allowed
  // at the moment of the click, so the hook can change the outcome while the dialog is open.
  auto toChronology = target(chronology, "Chronology", Qt::Key_C);
  toChronology.buttonCheck = [&] { return allowed; };
  parties.AddJumpTo({toChronology}, 5400);
  EXPECT_EQ(parties.findChild<oCustomButton*>(QStringLiteral("cmdChronology"))->x(), 8);

  std::vector<std::string> shown;
  int chronologyShowings = 0;
  // The first showing jumps on to the parties; the second unloads, which ends the chain. Without
  // the count the two dialogs would send each other back and forth without end.
  chronology.onShown = [&] {
    // The suffix would appear if both dialogs were visible together; the expected list has none,
    // so the one left is hidden before the next is shown.
    shown.push_back("chronology" + std::string(parties.isVisible() ? "+parties" : ""));
    if (++chronologyShowings == 1)
      chronology.findChild<QAction*>(QStringLiteral("mnuJumpToParties"))->trigger();
    else
      chronology.Unload();
  };
  parties.onShown = [&] {
    shown.push_back("parties" + std::string(chronology.isVisible() ? "+chronology" : ""));
    auto* button = parties.findChild<oCustomButton*>(QStringLiteral("cmdChronology"));
    emit button->Click();  // the check refuses: no jump
    shown.push_back(parties.isVisible() ? "stayed" : "left");
    allowed = true;
    emit button->Click();
  };
  // Returns only when the chain has ended, so both hooks have to be in place beforehand.
  ShowModalChain(chronology);
  EXPECT_EQ(shown, (std::vector<std::string>{"chronology", "parties", "stayed", "chronology"}));
  EXPECT_FALSE(chronology.isVisible());
  EXPECT_FALSE(parties.isVisible());
  // Each showing loads the dialog afresh.
  EXPECT_EQ(b.LogLines("frmTestChronology Opened"), 2);
  EXPECT_EQ(b.LogLines("frmTestParties Opened"), 1);
}

}  // namespace
}  // namespace qv
