/*
 * Exercises the chronology list and its step editor against a bill built in memory. Each test
 * builds a ChronologyBill first, because the dialogs work on the current bill and part which that
 * object sets up and clears again. It then drives controls, menus or grid signals and compares the
 * outcome in the grid with the outcome in the part. Nested editors run while the call that opens
 * them is still active, so their scripts are handed to WhenShown beforehand. Answers to message
 * boxes are likewise queued before the action that asks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "app/mdFileHandling.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oSGrid.h"
#include "controls/oTimeBox.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmChronology.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPROBill.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;
using Panel = frmChronologyStepEdit::Panel;

// A bill whose current part holds no step yet.
struct ChronologyBill : CaseWorkBill {
  // The base fixture's part already holds a step. Left in place, it would add a row to the grids
  // and shift the numbers that Steps() is compared with.
  ChronologyBill() { part->DeleteChronologyStep(1); }
  // The current bill and part are shared by the whole program, so both are let go here; otherwise
  // the next test would start with this one's bill still open.
  ~ChronologyBill() { CurrentBill().reset(), CurrentPart().reset(); }

  std::shared_ptr<clsPROChronologyStep> Step(const std::string& date, const std::string& description) {
    return builder.Step(part, date, description);
  }
  // The part's steps in their OrderID order, as "description@OrderID".
  std::string Steps() const {
    // Listing the number beside each description lets one comparison check order and numbering
    // together: a gap or a duplicate OrderID shows up as readily as a wrong sequence.
    std::string out;
    for (const auto& s : part->ChronologyStepsList().InUserOrder())
      out += (out.empty() ? "" : ",") + s->Description() + "@" + std::to_string(s->OrderID());
    return out;
  }
  std::vector<std::string> Titles() const {
    // Titles come in the order in which the messages were shown, so comparing the whole vector
    // also proves that no further message appeared.
    std::vector<std::string> titles;
    for (const auto& m : context.messages.shown) titles.push_back(m.title);
    return titles;
  }
};

// The texts of one column of a grid, top to bottom.
std::vector<QString> Column(oSGrid* grid, long column) {
  // Rows and columns of oSGrid count from 1, hence the inclusive upper bound. An empty grid gives
  // an empty vector.
  std::vector<QString> out;
  for (long row = 1; row <= grid->Rows(); ++row) out.push_back(grid->CellText(row, column));
  return out;
}

void SelectRows(oSGrid* grid, std::initializer_list<int> rows) {
  // Goes to the Qt selection model directly, because several separate rows have to be selected
  // together. The old selection is cleared first, since Select only adds to what is there. Callers
  // pass rows from 1, while the model counts from 0, so row 3 becomes index 2.
  auto* sm = grid->Grid()->selectionModel();
  sm->clear();
  for (int row : rows)
    sm->select(grid->Grid()->model()->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Adds an attendance through the step editor's panel.
void AddAttendance(frmChronologyStepEdit& editor, const QString& description, const QString& time = "1.5") {
  // The script has to be queued before Add() below, which opens the attendance editor and returns
  // only once that is finished. For the same reason the script may capture the arguments by
  // reference.
  WhenShown<frmTimedWorkEdit>([&](frmTimedWorkEdit& attendance) {
    attendance.DescriptionBox()->Text(description);
    attendance.TimeBox()->Text(time);
    attendance.TimeBox()->ForceFormat();
    attendance.Save();
  });
  editor.List(Panel::Attendances)->Add();
}

// ------------------------------------------------------------ the dialog

TEST(Chronology, ShowsTheStepsInDateOrderAndNumbersThemSo) {
  ChronologyBill b;
  auto first = b.Step("05/03/2009", "First");
  auto second = b.Step("05/03/2009", "Second");
  // The steps are added out of date order on purpose, so that the expected order cannot come from
  // the order of adding.
  b.Step("01/02/2009", "February");
  // The date 01/01/1700 stands for "no date". The grid shows it as "-", and it sorts before the
  // real dates.
  b.Step("01/01/1700", "Undated");
  b.builder.Attendance(first, b.fe2, "01:30", "Attending");
  frmChronology dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Chronology");
  EXPECT_EQ(dialog.Header()->SubCaption(), "Create and edit chronological steps");
  EXPECT_EQ(b.LogLines("frmChronology Opened"), 1);

  oSGrid* grid = dialog.ChronologyGrid();
  EXPECT_EQ(Column(grid, 1), (std::vector<QString>{"-", "01/02/2009", "05/03/2009", "05/03/2009"}));
  // Column 2 is the hidden sort column.
  EXPECT_EQ(Column(grid, 3), (std::vector<QString>{"Undated", "February", "First", "Second"}));
  // Row 3 is "First", the step that was given the attendance; its description and time share one
  // cell on two lines.
  EXPECT_EQ(grid->CellText(3, 5), "Attending\r\n01:30");
  // Showing the dialog also renumbers the part itself. "Undated" was added last, yet it now has
  // OrderID 1, and the two steps of 05/03/2009 keep the order in which they were added.
  EXPECT_EQ(b.Steps(), "Undated@1,February@2,First@3,Second@4");

  // The user's order decides among steps of one date, and holds on redraw.
  grid->SelectRow(4);
  // "Second" moves from row 4 to row 3, above "First". Both have the same date, so the sort by
  // date in Redraw() must leave the swap alone.
  grid->MoveSelectedUp();
  grid->Redraw();
  EXPECT_EQ(b.Steps(), "Undated@1,February@2,Second@3,First@4");
  EXPECT_EQ(second->OrderID(), 3);
}

TEST(Chronology, DeletesExactlyTheSelectedStepsAfterAsking) {
  ChronologyBill b;
  const char* dates[] = {"01/01/2020", "02/01/2020", "03/01/2020", "04/01/2020", "05/01/2020"};
  const char* names[] = {"a", "b", "c", "d", "e"};
  // The dates rise with the names, so rows 1 to 5 of the grid are a to e.
  for (int i = 0; i < 5; ++i) b.Step(dates[i], names[i]);
  frmChronology dialog;
  dialog.show();
  oSGrid* grid = dialog.ChronologyGrid();
  QAction* del = dialog.PopupMenu()->findChild<QAction*>(QStringLiteral("mnuDelete"));
  ASSERT_NE(del, nullptr);

  // Nothing selected: Delete and Enter do nothing, and ask nothing.
  grid->Grid()->selectionModel()->clear();
  del->trigger();
  // The signals are emitted directly rather than by real input, since a real click would select a
  // row and defeat the case of an empty selection.
  emit grid->DeletePressed();
  emit grid->DoubleClick(1, 1, 0);
  EXPECT_TRUE(b.context.messages.shown.empty());

  // Rows that are not adjacent show whether positions shift during the deletion. Deleting by
  // position from the top would remove a, then take d as the third of b, c, d, e. The right result
  // leaves b and d, renumbered 1 and 2.
  SelectRows(grid, {1, 3, 5});
  // Answers are used up in order: No goes to the key press, which must leave all five steps, and
  // Yes to the menu entry after it.
  b.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  emit grid->DeletePressed();
  EXPECT_EQ(b.part->ChronologyStepsCollection().size(), 5u);
  // Selecting again keeps the second attempt independent of what the refused one did to the
  // selection.
  SelectRows(grid, {1, 3, 5});
  del->trigger();
  EXPECT_EQ(b.Steps(), "b@1,d@2");
  ASSERT_EQ(b.context.messages.shown.size(), 2u);
  EXPECT_EQ(b.context.messages.shown[1].text, "Are you sure you wish to delete the selected Chronology Steps?");
  EXPECT_EQ(b.context.messages.shown[1].title, "Delete?");
  EXPECT_EQ(grid->Rows(), 2);
}

TEST(Chronology, PartMenusListEveryPartAndCarryItWhateverItsNumber) {
  ChronologyBill b;
  auto unnamed = b.builder.Part("");
  auto assessment = b.builder.Part("Assessment & detail");
  // A file from elsewhere: numbers with gaps, not in the list's order.
  b.part->OrderID(2);
  // By OrderID the parts now run: assessment (1), the fixture's own part (2), unnamed (7). They
  // were created in a different order, so menu positions match neither the creation order nor the
  // numbers.
  unnamed->OrderID(7);
  assessment->OrderID(1);
  b.Step("05/03/2009", "Late")->AddDisbursement()->Description("Fee");
  b.Step("01/02/2009", "Early");
  b.Step("02/02/2009", "Not copied");
  // Source and target part each get an enhancement called "Urgency" at 50.00. They are separate
  // objects with their own UniqueIDs, and the copied attendance must end up with the target's.
  auto urgency = b.part->AddEnhancement();
  urgency->Name("Urgency");
  urgency->Rate("50.00");
  // ChronologyStep(1) is still "Late" here, the first step added, so the attendance and its
  // enhancement travel with that step.
  b.builder.Attendance(b.part->ChronologyStep(1), b.fe1, "00:30", "Call")->EnhancementUniqueID(urgency->UniqueID());
  auto targets = unnamed->AddEnhancement();
  targets->Name("Urgency");
  targets->Rate("50.00");

  frmChronology dialog;
  dialog.show();
  for (QMenu* menu : {dialog.CopyToPartMenu(), dialog.MoveToPartMenu()}) {
    std::vector<QString> captions;
    for (QAction* a : menu->actions()) captions.push_back(a->text());
    // A single "&" in a QAction's text marks a shortcut letter, so a literal one has to be
    // doubled. The part without a name is called after its OrderID, 7, and not after its place in
    // the menu, 3.
    EXPECT_EQ(captions, (std::vector<QString>{"Assessment && detail", "Costs", "Part 7"}));
  }
  SelectRows(dialog.ChronologyGrid(), {1, 3});  // Early, Late
  // Index 2 is the third caption, "Part 7", which is the unnamed part.
  dialog.CopyToPartMenu()->actions().at(2)->trigger();

  // Copying leaves the source as it was; only the numbering by date is new, with "Late" going from
  // first added to OrderID 3.
  EXPECT_EQ(b.Steps(), "Early@1,Not copied@2,Late@3");
  ASSERT_EQ(unnamed->ChronologyStepsCollection().size(), 2u);
  const auto copied = unnamed->ChronologyStepsList().InUserOrder();
  EXPECT_EQ(copied[0]->Description(), "Early");
  EXPECT_EQ(copied[1]->Description(), "Late");
  EXPECT_EQ(copied[1]->dDate(), "05/03/2009");
  EXPECT_EQ(copied[1]->DisbursementsReadout(), b.part->ChronologyStepByOrderID(3)->DisbursementsReadout());
  // An attendance refers to its enhancement by UniqueID. Had the source's ID been copied as it
  // stood, it would name an enhancement that the target part does not have.
  EXPECT_EQ(copied[1]->Attendance(1)->EnhancementUniqueID(), targets->UniqueID());
  EXPECT_TRUE(assessment->ChronologyStepsCollection().empty());

  // Moving to the part itself keeps the steps, in date order.
  SelectRows(dialog.ChronologyGrid(), {3, 1});
  // Index 1 is "Costs", the part the steps already belong to. A move that added and removed
  // carelessly could lose or double them here.
  dialog.MoveToPartMenu()->actions().at(1)->trigger();
  EXPECT_EQ(b.Steps(), "Early@1,Not copied@2,Late@3");
  EXPECT_EQ(Column(dialog.ChronologyGrid(), 3), (std::vector<QString>{"Early", "Not copied", "Late"}));
}

TEST(Chronology, PartMenusOfABillWithoutPartsOfferNothing) {
  ChronologyBill b;
  b.builder.Bill().DeletePart(1);
  // The current part is held by a shared pointer, so deleting it from the bill does not clear it.
  // Without this reset the dialog would still have a part to show.
  CurrentPart().reset();
  frmChronology dialog;
  dialog.show();
  // The empty menu holds one disabled entry, so it opens with an explanation and nothing in it can
  // be triggered.
  ASSERT_EQ(dialog.CopyToPartMenu()->actions().size(), 1);
  EXPECT_EQ(dialog.CopyToPartMenu()->actions().at(0)->text(), "No items available");
  EXPECT_FALSE(dialog.CopyToPartMenu()->actions().at(0)->isEnabled());
  EXPECT_EQ(dialog.ChronologyGrid()->Rows(), 0);
}

TEST(Chronology, SaveOfANeverSavedBillAsksForAPathAndCancelKeepsItUnsaved) {
  ChronologyBill b;
  b.Step("01/02/2009", "Issue");
  frmChronology dialog;
  dialog.show();
  QAction* save = dialog.findChild<QAction*>(QStringLiteral("mnuSave"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  int asked = 0;
  FileCommandHooks hooks;
  // Counts the call, then returns false through the comma operator, as when the user cancels the
  // choice of a path.
  hooks.ShowSaveAsDialog = [&] { return ++asked, false; };
  // The hooks must be in force before the trigger below, so that the save reaches the counting
  // function and not a real file dialog.
  ScopedFileCommandHooks scope(hooks);
  save->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(CurrentBill()->path(), "");
}

TEST(Chronology, JumpToOffersTheOtherThreeWhenTheyAreBuilt) {
  ChronologyBill b;
  frmChronology dialog;
  dialog.show();
  const struct {
    const char* name;
    CaseWorkDialog target;
    Qt::Key key;
  } cases[] = {{"Parties", CaseWorkDialog::Parties, Qt::Key_P},
               {"Documents", CaseWorkDialog::Documents, Qt::Key_D},
               {"Narrative", CaseWorkDialog::Narrative, Qt::Key_N}};
  // Each target has a menu entry and a button that must agree. The expected state is read from the
  // registry rather than fixed, so the test holds whether or not the target dialog is registered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* entry = dialog.findChild<QAction*>(QStringLiteral("mnuJumpTo") + c.name);
    auto* button = dialog.findChild<oCustomButton*>(QStringLiteral("cmd") + c.name);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | c.key));
    EXPECT_EQ(entry->isEnabled(), CaseWorkDialogRegistered(c.target));
    EXPECT_EQ(button->Enabled(), CaseWorkDialogRegistered(c.target));
  }
  // The dialog offers no jump to itself.
  EXPECT_EQ(dialog.findChild<QAction*>(QStringLiteral("mnuJumpToChronology")), nullptr);
}

// ------------------------------------------------------------ the step editor

TEST(ChronologyStepEdit, HoldsFourPanelsOfWork) {
  ChronologyBill b;
  frmChronologyStepEdit editor;
  // A null step asks for a new one. The editor makes its own object at once, which is why Step()
  // is not null further down although nothing has been saved.
  editor.Initialise(nullptr);
  EXPECT_EQ(editor.windowTitle(), "Quorvel Pro : Chronology Step");
  EXPECT_EQ(b.LogLines("frmChronologyStepEdit Opened"), 1);
  oContentSwitcher* work = editor.WorkSwitcher();
  EXPECT_FALSE(work->TakesFocusInstantly());
  ASSERT_EQ(work->PanelCount(), 4);
  std::vector<QString> captions;
  for (int i = 1; i <= 4; ++i) captions.push_back(work->Panel(i)->Caption());
  EXPECT_EQ(captions, (std::vector<QString>{"Attendances", "Disbursements", "Success Fees", "Bulk Profit Costs"}));
  EXPECT_NE(editor.Step(), nullptr);
  EXPECT_TRUE(editor.DateBox()->TickBox()->Checked());
}

TEST(ChronologyStepEdit, ANewStepIsTheBillsOnlyOnceSaved) {
  ChronologyBill b;
  b.Step("01/01/2020", "Existing");
  // The part's full XML is the yardstick: after Cancel() it must match to the letter, so even an
  // empty leftover step would be noticed.
  const std::string before = b.part->XMLOutput();
  {
    frmChronologyStepEdit editor;
    editor.Initialise(nullptr);
    AddAttendance(editor, "Phoned the client");
    AddAttendance(editor, "Wrote to the court");
    EXPECT_EQ(editor.Grid(Panel::Attendances)->Rows(), 2);
    // Both attendances were saved in their own editor, but only into the unsaved step, so they
    // have to vanish with it.
    editor.Cancel();
  }
  EXPECT_EQ(b.part->XMLOutput(), before);
  // The whole bill is searched as well, in case an attendance was stored somewhere outside the
  // part.
  EXPECT_EQ(CurrentBill()->XMLOutput().find("Phoned"), std::string::npos);
  EXPECT_EQ(CurrentBill()->XMLOutput().find("Wrote"), std::string::npos);

  frmChronologyStepEdit editor;
  editor.Initialise(nullptr);
  editor.DescriptionBox()->Text("Issue");
  WhenShown<frmDisbursementEdit>([](frmDisbursementEdit& disbursement) {
    disbursement.DescriptionBox()->Text("Court fee");
    disbursement.AmountBox()->Text("100.00");
    disbursement.Save();
  });
  editor.List(Panel::Disbursements)->Add();
  editor.Save();
  ASSERT_EQ(b.part->ChronologyStepsCollection().size(), 2u);
  // The new step is appended after "Existing", and the disbursement added before the step was
  // saved comes along with it.
  const auto& added = b.part->ChronologyStep(2);
  EXPECT_EQ(added->Description(), "Issue");
  EXPECT_EQ(added->OrderID(), 2);
  ASSERT_EQ(added->DisbursementsCollection().size(), 1u);
  EXPECT_EQ(added->Disbursement(1)->Description(), "Court fee");
}

TEST(ChronologyStepEdit, AnExistingStepTakesItsBoxesOnSaveAndPanelChangesAtOnce) {
  ChronologyBill b;
  auto step = b.Step("05/03/2009", "Issue");
  b.builder.Attendance(step, b.fe1, "00:30", "Call");
  b.builder.Attendance(step, b.fe2, "01:00", "Meeting");

  {
    // The boxes and the panels follow different rules. Text in a box reaches the step only through
    // Save(), whereas a deletion in a panel changes an existing step immediately, and Cancel()
    // does not bring the item back.
    frmChronologyStepEdit editor;
    editor.Initialise(step);
    EXPECT_EQ(editor.DateBox()->Text(), "05/03/2009");
    editor.DescriptionBox()->Text("Changed");
    editor.Grid(Panel::Attendances)->SelectRow(1);
    b.context.messages.answers = {MessageResult::Yes};
    emit editor.Grid(Panel::Attendances)->DeletePressed();
    EXPECT_EQ(b.context.messages.shown.back().text, "Are you sure you wish to delete this Attendance?");
    editor.Cancel();
  }
  EXPECT_EQ(step->Description(), "Issue");
  EXPECT_EQ(step->dDate(), "05/03/2009");
  // Row 1 was "Call", so "Meeting" is what remains, while the description typed before Cancel()
  // was dropped.
  ASSERT_EQ(step->AttendancesCollection().size(), 1u);
  EXPECT_EQ(step->Attendance(1)->Description(), "Meeting");

  frmChronologyStepEdit editor;
  editor.Initialise(step);
  editor.DescriptionBox()->Text("Changed");
  editor.Save();
  EXPECT_EQ(b.Steps(), "Changed@1");
}

TEST(ChronologyStepEdit, ClearingTheDatesTickSavesAnUndatedStep) {
  ChronologyBill b;
  b.Step("01/02/2009", "Dated");
  frmChronology dialog;
  dialog.show();
  WhenShown<frmChronologyStepEdit>([](frmChronologyStepEdit& editor) {
    // Without the tick the step is saved with the date 01/01/1700, whatever the box showed before.
    editor.DateBox()->TickBox()->Checked(false);
    editor.DescriptionBox()->Text("Undated");
    editor.Save();
  });
  dialog.List()->Add();
  // ChronologyStep(2) counts in the order of adding, so it is the new step even though sorting by
  // date gives it OrderID 1.
  EXPECT_EQ(b.part->ChronologyStep(2)->dDate(), "01/01/1700");
  EXPECT_EQ(Column(dialog.ChronologyGrid(), 1), (std::vector<QString>{"-", "01/02/2009"}));
  EXPECT_EQ(b.Steps(), "Undated@1,Dated@2");
}

TEST(ChronologyStepEdit, DeleteInAPanelWithoutASelectedRowDeletesNothing) {
  const Panel panels[] = {Panel::Attendances, Panel::Disbursements, Panel::SuccessFees, Panel::BulkProfitCosts};
  for (Panel panel : panels) {
    SCOPED_TRACE(panel);
    ChronologyBill b;
    auto step = b.Step("01/02/2009", "Issue");
    b.builder.Attendance(step, b.fe1, "00:30", "Call");
    step->AddDisbursement();
    step->AddSuccessFee();
    step->AddBulkProfitCostsItem();
    // Taken after one item has been added for each panel, so a deletion from the wrong panel would
    // change it too.
    const std::string before = step->XMLOutput();
    frmChronologyStepEdit editor;
    editor.Initialise(step);
    editor.show();
    editor.Grid(panel)->Grid()->selectionModel()->clear();
    // Yes is ready for both attempts. If a question were asked after all, the deletion would go
    // ahead and the XML comparison would fail as well.
    b.context.messages.answers = {MessageResult::Yes, MessageResult::Yes};
    emit editor.Grid(panel)->DeletePressed();
    editor.PopupMenu(panel)->actions().front()->trigger();
    EXPECT_EQ(step->XMLOutput(), before);
    EXPECT_TRUE(b.context.messages.shown.empty());
  }
}

TEST(ChronologyStepEdit, PanelsNameTheirItemsInTheQuestion) {
  const struct {
    Panel panel;
    const char* noun;
  } cases[] = {{Panel::Disbursements, "Disbursement"},
               {Panel::SuccessFees, "Success Fee"},
               {Panel::BulkProfitCosts, "Bulk Profit Costs Item"}};
  // Attendances are absent from the table because
  // AnExistingStepTakesItsBoxesOnSaveAndPanelChangesAtOnce checks their wording.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.noun);
    ChronologyBill b;
    auto step = b.Step("01/02/2009", "Issue");
    step->AddDisbursement();
    step->AddSuccessFee();
    step->AddBulkProfitCostsItem();
    frmChronologyStepEdit editor;
    editor.Initialise(step);
    editor.show();
    editor.Grid(c.panel)->SelectRow(1);
    b.context.messages.answers = {MessageResult::Yes};
    emit editor.Grid(c.panel)->DeletePressed();
    EXPECT_EQ(b.Titles(), std::vector<std::string>{"Delete?"});
    EXPECT_EQ(b.context.messages.shown[0].text, std::string("Are you sure you wish to delete this ") + c.noun + "?");
    EXPECT_EQ(editor.Grid(c.panel)->Rows(), 0);
  }
}

// Saves a picture of the step editor with its Attendances panel open, and
// one of the attendance editor opened from it, when QV_SCREENSHOTS names a
// folder.
TEST(ChronologyStepEdit, Picture) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  ChronologyBill b;
  auto step = b.Step("05/03/2009", "Letter of claim sent to the defendant's insurers");
  step->CLSScheduleDescription("Letter of claim");
  b.builder.Attendance(step, b.fe2, "01:30", "Attending the client to discuss the letter of claim");
  b.builder.Attendance(step, b.fe1, "00:18", "Letter to the insurers")->Notes("Sent by email and post");
  b.builder.Attendance(step, b.fe1, "00:06", "Telephone call to the client");
  frmChronologyStepEdit editor;
  editor.Initialise(step);
  editor.show();
  editor.WorkSwitcher()->SwitchTo(1);
  // Opening a panel is animated. The steps are driven by hand until Opening() is 0, with a limit
  // of 200 so that a panel which never settles cannot hang the test.
  for (int i = 0; i < 200 && editor.WorkSwitcher()->Opening() != 0; ++i) editor.WorkSwitcher()->Tick();
  // Lets pending layout and paint events run, so that the picture shows the finished window.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  editor.grab().save(folder + "/chronology-step.png");

  // A double click on the first attendance opens it as a person opens it.
  WhenShown<frmTimedWorkEdit>([&](frmTimedWorkEdit& attendance) {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    attendance.grab().save(folder + "/attendance-editor.png");
  });
  testing::input::DoubleClickRow(*editor.Grid(Panel::Attendances), 1);
}


}  // namespace
}  // namespace qv
