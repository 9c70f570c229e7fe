/*
 * Exercises the parties dialog with real key and mouse events, from the main window and on its
 * own, and checks the grid text, the bill behind it, the messages and the sounds played.
 * PartiesFixture supplies an open bill whose two fee earners have different call counts, and
 * Show() builds the dialog, so a test changes the bill or preferences first and calls Show()
 * afterwards. The keys act on the selected row and the chosen fee earner, which Show() and the
 * dialog start at the first of each. Message answers and scripts for modal windows are set before
 * the action that opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <cctype>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oIntegerBox.h"
#include "controls/oSGrid.h"
#include "controls/oTimeBox.h"
#include "controls/oTimeMultiInput.h"
#include "dialogs/frmParties.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPartyEdit.h"
#include "dialogs/frmPartyList.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "dialogs/mdJumpTo.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

// The cells of a row, "|" between them.
std::string Row(const oSGrid& grid, long row) {
  std::string out;
  // Columns count from 1, and an empty cell still gets its bar. A row without counters reads
  // "1|Claimant|00:00||||0.00|", so a missing value differs from a 0.
  for (long c = 1; c <= 8; ++c) out += (c > 1 ? "|" : "") + grid.CellText(row, c).toStdString();
  return out;
}

// The sounds played, by file name: "B" Blip.wav, "L" Blip Low.wav.
std::string Sounds(const CaseWorkBill& b) {
  std::string out;
  // A path that is neither sound adds "?", so a wrong folder or file name breaks the comparison
  // instead of passing unseen.
  for (const std::string& path : b.context.platform.played) {
    if (path == b.folder.Path() + "/Sounds/Blip.wav") out += 'B';
    else if (path == b.folder.Path() + "/Sounds/Blip Low.wav") out += 'L';
    else out += '?';
  }
  return out;
}

// The open bill of the case-work tests, with sounds on and the program
// folder in the test's folder, and the parties dialog shown on it.
struct PartiesFixture {
  PartiesFixture() {
    b.context.context.ProgramFolder = b.folder.Path();
    b.context.playSound = true;
    // The counts differ, 2 against 7, so the Calls column tells which fee earner the grid is
    // showing.
    b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID())->Calls(2);
    b.party->CommsCounterByFeeEarnerUniqueID(b.fe2->UniqueID())->Calls(7);
  }
  // Runs before the members are destroyed, so dialogs held by the case-work registry are released
  // while the bill still exists.
  ~PartiesFixture() { ReleaseCaseWorkDialogs(); }

  frmParties& Show() {
    // Built here and not in the constructor, so that a test can still add parties, parts or
    // preferences for the dialog to read.
    dialog = std::make_unique<frmParties>();
    dialog->show();
    // Counting, deleting and copying work on the selected row, so a test without a selection has
    // to clear this one itself.
    dialog->PartiesGrid()->SelectRow(1);
    return *dialog;
  }
  oSGrid& Grid() const { return *dialog->PartiesGrid(); }
  QTableView* View() const { return dialog->PartiesGrid()->Grid(); }
  // Dereferences the lookup, so the party must still have the first fee earner's counter when this
  // is called.
  const clsPROCommsCounter& Counter1() const { return *b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID()); }

  // Declared before the dialog and therefore destroyed after it, which keeps the bill alive for as
  // long as the window on it.
  CaseWorkBill b;
  std::unique_ptr<frmParties> dialog;
};

// A list dialog standing in for one not built here: it notes its caption
// when shown and closes.
class StandIn : public frmCaseWorkForm {
 public:
  // The vector is borrowed, not owned, and has to outlive the window, which writes to it when
  // shown.
  StandIn(const QString& title, std::vector<std::string>* shown)
      : frmCaseWorkForm(QStringLiteral("frmStandIn"), title, 3000, 2000), shown_(shown) {}

 protected:
  void showEvent(QShowEvent* event) override {
    frmCaseWorkForm::showEvent(event);
    shown_->push_back(windowTitle().toStdString());
    // A zero timer puts the closing off until the event loop runs again, after the show has
    // finished. With this as its context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { Unload(); });
  }

 private:
  std::vector<std::string>* shown_;
};

// The main window on a new bill with one fee earner.
struct MainWindowOnABill {
  MainWindowOnABill() {
    // The folders must be set before OpenDatabases uses them, and the databases must be open
    // before the sound preference can be written. The bill is loaded next, so that CurrentBill()
    // is the one that gets the fee earner.
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    EXPECT_TRUE(OpenDatabases());
    PreferencesDatabase()->PlaySound(true);
    window = std::make_unique<frmMain>();
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
    testing::BillBuilder builder(CurrentBill());
    builder.FeeEarner("JS", builder.Group("A", "Partner", "200.00"));
  }
  ~MainWindowOnABill() {
    // The window goes first, because it works on the program's current bill, which the next line
    // clears.
    window.reset();
    ProgramBill::Current().Clear();
  }
  int Played(const std::string& file) const {
    int n = 0;
    // The comparison is evaluated before the addition, so each matching path adds 1.
    for (const auto& path : fx.platform.played) n += path == program.Path() + "/Sounds/" + file;
    return n;
  }
  testing::FakeContext fx;
  testing::TempFolder data, program;
  std::unique_ptr<frmMain> window;
};

TEST(Parties, JourneyFromTheMainWindow) {
  MainWindowOnABill m;
  frmMain& w = *m.window;
  ASSERT_TRUE(w.Action("mnuParties")->isEnabled());
  EXPECT_TRUE(w.Button("cmdParties")->Enabled());
  EXPECT_EQ(w.Action("mnuParties")->shortcut(), QKeySequence(Qt::Key_F7));

  // The checks inside the script run only if the dialog opens. This flag, tested at the end, stops
  // the test passing when it never did.
  bool shown = false;
  WhenShown<frmParties>([&](frmParties& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Quorvel Pro : Parties");
    // Quick Add: nothing to offer yet.
    const QList<QAction*> entries = d.QuickAddMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "No Quick Add Parties");
    EXPECT_TRUE(entries[0]->isVisible());
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), "Load All Parties from Part");
    EXPECT_EQ(entries[2]->menu(), d.LoadAllPartiesFromPartMenu());

    // Scripted from inside the outer script, since the party editor opens on top of the parties
    // dialog that is still running.
    WhenShown<frmPartyEdit>([](frmPartyEdit& e) {
      EXPECT_EQ(e.windowTitle(), "Quorvel Pro : Party");
      e.NameBox()->Text("Acme Insurance");
      e.Save();
    });
    emit d.AddPartyButton()->Click();
    oSGrid& grid = *d.PartiesGrid();
    ASSERT_EQ(grid.Rows(), 1);
    EXPECT_EQ(Row(grid, 1), "1|Acme Insurance|00:00|0|0|0|0.00|00:00");
    EXPECT_EQ(grid.SelectedRow(), 1);

    // Three calls and one letter in count up, giving 3 and 1 with four high sounds. Shift+O tries
    // to take letters out below 0, so the count stays 0 and the low sound plays once.
    for (auto [key, modifiers] : {std::pair{Qt::Key_C, Qt::NoModifier}, {Qt::Key_C, Qt::NoModifier},
                                  {Qt::Key_C, Qt::NoModifier}, {Qt::Key_I, Qt::NoModifier},
                                  {Qt::Key_O, Qt::ShiftModifier}})
      QTest::keyClick(grid.Grid(), key, modifiers);
    EXPECT_EQ(Row(grid, 1), "1|Acme Insurance|00:00|3|1|0|0.00|00:00");
    EXPECT_EQ(m.Played("Blip.wav"), 4);
    EXPECT_EQ(m.Played("Blip Low.wav"), 1);

    WhenShown<frmPartyCorrespondences>([](frmPartyCorrespondences& e) {
      EXPECT_EQ(e.windowTitle(), "Quorvel Pro : Correspondences");
      // Focus arrives through events, so they are processed before asking which box has it.
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), e.LettersOutBox()->TextBox());
      EXPECT_EQ(e.CallsBox()->Text(), "3");
      EXPECT_EQ(e.LettersInBox()->Text(), "1");
      e.Cancel();
    });
    // Column 6 holds letters out, and the double-clicked column decides which box gets the focus.
    // The editor shows the counts made by the keys above.
    emit grid.DoubleClick(1, 6, grid.RowItemData(1));

    WhenShown<frmPartyCombinedTime>([](frmPartyCombinedTime& e) {
      EXPECT_EQ(e.windowTitle(), "Quorvel Pro : Combined Time");
      for (const char* time : {"0:30", "1:15"}) {
        // The two times are added one by one, and 0:30 plus 1:15 gives the 01:45 expected in
        // column 8.
        e.Times()->TimeBox()->Text(time);
        emit e.Times()->AddButton()->Click();
      }
      e.Save();
    });
    QTest::keyClick(grid.Grid(), Qt::Key_T);
    EXPECT_EQ(grid.CellText(1, 8), "01:45");
  });
  w.Action("mnuParties")->trigger();
  EXPECT_TRUE(shown);
}

TEST(Parties, CountingByKeysAndRightClicks) {
  // Steps: a key with modifiers ("c" C, "^" Ctrl, "+" Shift, "%" Alt), or a
  // right click on a column ("R4" on Calls), with the same modifiers before
  // it. Calls start at 2 for the chosen fee earner.
  struct Case {
    // The first case goes 2, 1, 0, 0 and still plays three sounds. In the third, Shift joined by
    // Alt counts up, so only Shift on its own counts down.
    std::vector<const char*> steps;
    bool sounds;
    const char* counts;  ///< calls, letters in, letters out
    const char* played;
    int menus;  ///< right-click menus shown
  } cases[] = {
      {{"+c", "+c", "+c"}, true, "0 0 0", "LLL", 0},      // never below 0, a sound each time
      {{"^i", "%o", "^+c"}, true, "3 1 1", "BBB", 0},     // Ctrl, Alt, Ctrl+Shift count up
      {{"^%c", "+%i"}, true, "3 1 0", "BB", 0},           // two or more modifiers count up
      {{"c", "i"}, false, "3 1 0", "", 0},                // sounds off play nothing
      {{"R4", "R5", "R6"}, true, "3 1 1", "BBB", 0},      // right clicks on the count columns
      {{"+R4"}, true, "1 0 0", "L", 0},                   // Shift counts down
      {{"^R4", "R2", "R3", "R7"}, true, "2 0 0", "", 4},  // Ctrl, or another column: the menu
      {{"x", "b", "5"}, true, "2 0 0", "", 0},            // other keys count nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    PartiesFixture f;
    // Overrides the fixture, which turns sounds on, and does so before the dialog is shown.
    f.b.context.playSound = c.sounds;
    f.Show();
    int menus = 0;
    // Connected after the dialog is built, so it runs after the slots connected during building
    // and reads the value they leave in show. A menu adds 1, a click used for counting adds 0.
    QObject::connect(&f.Grid(), &oSGrid::RightClick, [&](int, long, long, bool& show) { menus += show; });
    for (std::string step : c.steps) {
      Qt::KeyboardModifiers modifiers;
      std::size_t at = 0;
      // Collects the leading modifier signs and leaves at on the key itself. For "^+c" it takes
      // Ctrl, then Shift, and stops at index 2, the "c".
      for (; at < step.size() && std::string("^+%").find(step[at]) != std::string::npos; ++at)
        modifiers |= step[at] == '^' ? Qt::ControlModifier : step[at] == '+' ? Qt::ShiftModifier : Qt::AltModifier;
      if (step[at] == 'R') {
        const int column = step[at + 1] - '0';
        // Grid columns and rows count from 1, the model's from 0, so "R4" means model column 3 in
        // model row 0, the selected party.
        const QRect cell = f.View()->visualRect(f.View()->model()->index(0, column - 1));
        QTest::mouseClick(f.View()->viewport(), Qt::RightButton, modifiers, cell.center());
        // A menu shown would stay open: close what popped up.
        if (auto* menu = QApplication::activePopupWidget()) menu->close();
      } else {
        // Qt's codes for letter keys equal the capital ASCII letters, so "c" has to become "C"
        // first. A digit such as "5" passes through unchanged.
        QTest::keyClick(f.View(), static_cast<Qt::Key>(std::toupper(step[at])), modifiers);
      }
    }
    const auto& n = f.Counter1();
    EXPECT_EQ(std::to_string(n.Calls()) + " " + std::to_string(n.LettersIn()) + " " + std::to_string(n.LettersOut()),
              c.counts);
    EXPECT_EQ(Sounds(f.b), c.played);
    // The counter in the bill was checked above; this confirms that the grid was redrawn with the
    // same number.
    EXPECT_EQ(f.Grid().CellText(1, 4).toStdString(), std::to_string(n.Calls()));
    // The view and the selection stay where they were.
    EXPECT_EQ(f.Grid().SelectedRow(), 1);
    EXPECT_EQ(menus, c.menus);
  }
}

TEST(Parties, CtrlCAndCtrlDJumpToTheRegisteredDialogs) {
  struct Case {
    Qt::Key key;
    CaseWorkDialog target;
    const char* title;
  } cases[] = {{Qt::Key_C, CaseWorkDialog::Chronology, "Quorvel Pro : Chronology"},
               {Qt::Key_D, CaseWorkDialog::Documents, "Quorvel Pro : Documents"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PartiesFixture f;
    // Drops the 14 characters before the dialog's own name, because the form's base class puts
    // that prefix back in front of the title it is given.
    const QString title = QString::fromLatin1(c.title).mid(14);
    std::vector<std::string> shown;
    // The factory copies the title but refers to the local vector, so it must be unregistered
    // before the vector goes out of scope, as the end of the loop does.
    RegisterCaseWorkDialog(c.target, [title, &shown] { return std::make_unique<StandIn>(title, &shown); });
    frmParties::Register();
    // Taken from the registry and not from Show(), since the jump moves between registered
    // dialogs. The registry owns this window.
    auto* parties = static_cast<frmParties*>(CaseWorkDialogWindow(CaseWorkDialog::Parties));
    bool stayed = true;
    WhenShown<frmParties>([&](frmParties& d) {
      d.PartiesGrid()->SelectRow(1);
      QTest::keyClick(d.PartiesGrid()->Grid(), c.key, Qt::ControlModifier);
      // Read right after the key, since the jump must already have hidden the parties dialog. It
      // starts as true, so a script that never ran fails the test as well.
      stayed = d.isVisible();
    });
    ShowModalChain(*parties);
    EXPECT_FALSE(stayed);
    EXPECT_EQ(shown, std::vector<std::string>{c.title});
    EXPECT_EQ(f.Counter1().Calls(), 2);
    EXPECT_TRUE(f.b.context.platform.played.empty());
    ReleaseCaseWorkDialogs();
    RegisterCaseWorkDialog(c.target, {});
  }
}

TEST(Parties, FunctionKeysChooseTheFeeEarnerOfFiveColumns) {
  PartiesFixture f;
  // The attendance belongs to the second fee earner, so its time appears only while that one is
  // chosen.
  auto attendance = f.b.party->AddAttendance();
  attendance->FeeEarnerUniqueID(f.b.fe2->UniqueID());
  attendance->TTime("01:30");
  auto disbursement = f.b.party->AddDisbursement();
  disbursement->Amount("10.00");
  disbursement->VAT("2.00");
  f.b.party->CommsCounterByFeeEarnerUniqueID(f.b.fe2->UniqueID())->CombinedTime("00:20");
  f.Show();
  EXPECT_EQ(Row(f.Grid(), 1), "1|Claimant|00:00|2|0|0|12.00|00:00");
  QTest::keyClick(f.View(), Qt::Key_F2);
  // Columns 3, 4, 5, 6 and 8 follow the chosen fee earner. Column 7 is the party's disbursements
  // with VAT, 10.00 plus 2.00, and stays at 12.00.
  EXPECT_EQ(Row(f.Grid(), 1), "1|Claimant|01:30|7|0|0|12.00|00:20");
  QTest::keyClick(f.View(), Qt::Key_F1);
  EXPECT_EQ(Row(f.Grid(), 1), "1|Claimant|00:00|2|0|0|12.00|00:00");
  // No fee earner on F5: the choice stays.
  QTest::keyClick(f.View(), Qt::Key_F5);
  EXPECT_EQ(f.dialog->FeeEarnerPicker()->SelectedFeeEarnerUniqueID(), f.b.fe1->UniqueID());
  EXPECT_TRUE(f.b.context.platform.played.empty());
}

TEST(Parties, ATypedNumberSelectsThatRow) {
  struct Case {
    const char* typed;
    // There are five rows, so 0 and 7 are out of range and leave row 2 selected, as do a letter
    // and an empty text. "1x" selects row 1, so leading digits are enough.
    long selected;  ///< the row selected after row 2
  } cases[] = {{"3", 3}, {"5", 5}, {"0", 2}, {"7", 2}, {"c", 2}, {"", 2}, {"1x", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PartiesFixture f;
    for (const char* name : {"B", "C", "D", "E"}) f.b.builder.Party(f.b.part, name);
    f.Show();
    f.Grid().SelectRow(2);
    // Emitted directly with the whole typed text, so the test does not depend on how fast keys
    // follow one another.
    emit f.Grid().TimedKeyPress(QString::fromLatin1(c.typed));
    EXPECT_EQ(f.Grid().SelectedRow(), c.selected);
  }
}

TEST(Parties, WithoutASelectedPartyKeysDoNothing) {
  PartiesFixture f;
  f.Show();
  // Show() selected the first row, so the selection has to be taken away again.
  f.View()->selectionModel()->clear();
  int modals = 0;
  // Anything shown modally is counted and closed.
  QTimer watch;
  // A timer of 0 also fires inside the event loop of a modal window. Hiding that window ends its
  // loop, so an unwanted dialog is counted instead of blocking the test.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* w = QApplication::activeModalWidget()) {
      ++modals;
      w->hide();
    }
  });
  watch.start(0);
  for (Qt::Key key : {Qt::Key_C, Qt::Key_I, Qt::Key_O, Qt::Key_A, Qt::Key_D, Qt::Key_T, Qt::Key_Return,
                      Qt::Key_Delete, Qt::Key_F2})
    QTest::keyClick(f.View(), key);
  // Called directly as well as through the Delete key, since the method itself must cope with
  // having no selection.
  f.dialog->DeleteSelectedParty();
  EXPECT_EQ(modals, 0);
  EXPECT_TRUE(f.b.context.messages.shown.empty());
  EXPECT_EQ(f.Counter1().Calls(), 2);
  EXPECT_EQ(f.b.part->PartiesCollection().size(), 1u);
  // F2 would choose the second fee earner, but without a selected party it too leaves the choice
  // alone.
  EXPECT_EQ(f.dialog->FeeEarnerPicker()->SelectedFeeEarnerUniqueID(), f.b.fe1->UniqueID());
  EXPECT_TRUE(f.b.context.platform.played.empty());
}

TEST(Parties, APartyWithoutTheFeeEarnersCounterIsNeverCounted) {
  PartiesFixture f;
  // A file from elsewhere: the party lacks the first fee earner's counter.
  const auto& counters = f.b.party->CommsCountersCollection();
  for (long i = 1; i <= static_cast<long>(counters.size()); ++i)
    if (counters[static_cast<std::size_t>(i - 1)]->FeeEarnerUniqueID() == f.b.fe1->UniqueID()) {
      // DeleteCommsCounter counts from 1 while the collection counts from 0. The loop stops at
      // once, because the deletion has changed the collection it walks.
      f.b.party->DeleteCommsCounter(i);
      break;
    }
  f.Show();
  // The four counter columns are empty, not 0, while the time in column 3 and the amount in column
  // 7 do not come from the counter and are still shown.
  EXPECT_EQ(Row(f.Grid(), 1), "1|Claimant|00:00||||0.00|");
  int modals = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* w = QApplication::activeModalWidget()) {
      ++modals;
      w->hide();
    }
  });
  watch.start(0);
  for (Qt::Key key : {Qt::Key_C, Qt::Key_I, Qt::Key_O, Qt::Key_T}) QTest::keyClick(f.View(), key);
  // These are the columns filled from the counter, where a double click would otherwise open an
  // editor.
  for (long column : {4, 5, 6, 8}) emit f.Grid().DoubleClick(1, column, 1);
  EXPECT_EQ(modals, 0);
  EXPECT_TRUE(f.b.context.platform.played.empty());
  // Only the second fee earner's counter is left, so the keys and clicks have not created the
  // missing one.
  EXPECT_EQ(f.b.party->CommsCountersCollection().size(), 1u);
  // The other fee earner's figures are there.
  QTest::keyClick(f.View(), Qt::Key_F2);
  EXPECT_EQ(Row(f.Grid(), 1), "1|Claimant|00:00|7|0|0|0.00|00:00");
}

TEST(Parties, QuickAddNamesComeFromThePreferencesAndEveryPart) {
  struct Case {
    // Lines that are empty or hold only blanks are dropped, and a repeated name keeps its first
    // place. In the first case that leaves Smith & Co and Jones, and the part then adds only
    // Brown.
    const char* lines;
    std::vector<std::vector<const char*>> parts;  ///< party names by part
    std::vector<std::string> names;
  } cases[] = {
      {"Smith & Co\r\n\r\n  \r\nSmith & Co\r\nJones", {{"Jones", "Brown"}}, {"Smith & Co", "Jones", "Brown"}},
      {"Jones\r\njones\r\n Jones", {}, {"Jones", "jones", " Jones"}},  // case and blanks count
      {"", {}, {}},
      {"", {{"A", "B"}, {"B", "C"}}, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testing::BillBuilder builder;
    std::vector<std::shared_ptr<clsPROPart>> parts;
    for (const auto& names : c.parts) {
      parts.push_back(builder.Part());
      for (const char* name : names) builder.Party(parts.back(), name);
    }
    EXPECT_EQ(frmParties::QuickAddNames(c.lines, parts), c.names);
  }
  // Parts and parties by OrderID, gaps too.
  testing::BillBuilder builder;
  auto first = builder.Part();
  auto second = builder.Part();
  // Parties are added against their OrderID, 9 before 4, and the parts are numbered 5 and 2.
  // Sorting both levels puts the second part's party first, then 4, then 9, whatever order the
  // parts are passed in.
  builder.Party(first, "Late")->OrderID(9);
  builder.Party(first, "Early")->OrderID(4);
  builder.Party(second, "Other");
  first->OrderID(5);
  second->OrderID(2);
  EXPECT_EQ(frmParties::QuickAddNames("", {first, second}), (std::vector<std::string>{"Other", "Early", "Late"}));
}

TEST(Parties, QuickAddAsksAndAddsTheNameAsListed) {
  PartiesFixture f;
  f.b.Preferences().QuickAddParties("Smith & Co\r\n\r\n  \r\nSmith & Co\r\nJones");
  // (A new preferences database reports that it had no file.)
  f.b.context.messages.shown.clear();
  // One name repeats a preference line and the other is new, so this part can add only the second
  // to the menu.
  auto other = f.b.builder.Part("Appeal");
  f.b.builder.Party(other, "Jones");
  f.b.builder.Party(other, "Brown");
  frmParties& d = f.Show();
  std::vector<QAction*> names;
  for (QAction* entry : d.QuickAddMenu()->actions())
    if (entry->objectName() == "mnuQuickAddOption" && entry->isVisible()) names.push_back(entry);
  // The preference lines, then the parties' names, the current part first.
  ASSERT_EQ(names.size(), 4u);
  // A single ampersand would mark a shortcut letter in a Qt menu, so the entry doubles it. The
  // question and the new party keep the name as listed, with one.
  EXPECT_EQ(names[0]->text(), "Smith && Co");
  EXPECT_EQ(names[1]->text(), "Jones");
  EXPECT_EQ(names[2]->text(), "Claimant");
  EXPECT_EQ(names[3]->text(), "Brown");

  f.b.context.messages.answers = {MessageResult::No};
  names[0]->trigger();
  EXPECT_EQ(f.b.part->PartiesCollection().size(), 1u);
  f.b.context.messages.answers = {MessageResult::Yes};
  names[0]->trigger();
  // Both attempts asked, so there are two messages although only the second added a party; index 1
  // is the one answered Yes.
  ASSERT_EQ(f.b.context.messages.shown.size(), 2u);
  EXPECT_EQ(f.b.context.messages.shown[1].text, "Add the party 'Smith & Co'?");
  EXPECT_EQ(f.b.context.messages.shown[1].title, "Add Party?");
  EXPECT_EQ(f.b.context.messages.shown[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(f.b.context.messages.shown[1].category, MessageCategory::Question);
  ASSERT_EQ(f.Grid().Rows(), 2);
  EXPECT_EQ(Row(f.Grid(), 2), "2|Smith & Co|00:00|0|0|0|0.00|00:00");
  EXPECT_EQ(f.Grid().SelectedRow(), 2);
  // The new party has a counter for every fee earner.
  EXPECT_EQ(f.b.part->Party(2)->CommsCountersCollection().size(), 2u);
}

TEST(Parties, LoadAllPartiesFromAPartTakesTheirNames) {
  PartiesFixture f;
  f.b.builder.Party(f.b.part, "Defendant");
  auto other = f.b.builder.Part("Appeal");
  f.b.builder.Party(other, "Court");
  frmParties& d = f.Show();
  QList<QAction*> entries = d.LoadAllPartiesFromPartMenu()->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), "Costs");
  EXPECT_EQ(entries[1]->text(), "Appeal");
  // The current part is offered too. Loading it into itself adds the two names it held at the
  // start, without running on into the parties being added.
  entries[0]->trigger();
  ASSERT_EQ(f.Grid().Rows(), 4);
  // The counts are 0 although the original party has 2 calls, since only the name is taken over.
  EXPECT_EQ(Row(f.Grid(), 3), "3|Claimant|00:00|0|0|0|0.00|00:00");
  EXPECT_EQ(Row(f.Grid(), 4), "4|Defendant|00:00|0|0|0|0.00|00:00");
  entries[1]->trigger();
  EXPECT_EQ(f.Grid().CellText(5, 2), "Court");
  EXPECT_TRUE(f.b.context.messages.shown.empty());
}

TEST(Parties, DeleteAsksAndRemovesTheSelectedParty) {
  PartiesFixture f;
  f.b.builder.Party(f.b.part, "Defendant");
  // Opens the preferences early, so that their report of a new database falls before the record is
  // cleared and is not taken for a delete question.
  f.b.Preferences();
  f.b.context.messages.shown.clear();
  frmParties& d = f.Show();
  f.Grid().SelectRow(2);
  // No comes first and has to leave the party in place and selected, or the second key press would
  // have nothing to ask about.
  for (MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
    f.b.context.messages.answers = {answer};
    QTest::keyClick(f.View(), Qt::Key_Delete);
  }
  ASSERT_EQ(f.b.context.messages.shown.size(), 2u);
  EXPECT_EQ(f.b.context.messages.shown[0].text, "Are you sure you wish to delete this Party?");
  EXPECT_EQ(f.b.context.messages.shown[0].title, "Delete?");
  ASSERT_EQ(f.Grid().Rows(), 1);
  EXPECT_EQ(f.Grid().CellText(1, 2), "Claimant");
  // Its name has gone from the quick-add list.
  for (QAction* entry : d.QuickAddMenu()->actions()) EXPECT_NE(entry->text(), "Defendant");
}

// The names and rates of a part's enhancements, in order.
std::vector<std::string> Enhancements(const clsPROPart& part) {
  std::vector<std::string> out;
  for (const auto& e : part.EnhancementsCollection()) out.push_back(e->Name() + " " + e->Rate());
  return out;
}

TEST(Parties, CopyAndMoveToAnotherPartTakeTheEnhancementsAlong) {
  PartiesFixture f;
  auto other = f.b.builder.Part("Appeal");
  // Linked in the opposite order of the nine links.
  f.b.party->EnhanceCLSScheduleLettersOut(true);
  // The later link in the fixed order gets the second enhancement and is set first, so the result
  // shows that copying follows the order of the links and not the order of setting them.
  f.b.party->CLSScheduleLettersOutEnhancementUniqueID(f.b.enh2->UniqueID());
  f.b.party->EnhanceIPCalls(true);
  f.b.party->IPCallsEnhancementUniqueID(f.b.enh1->UniqueID());
  f.b.party->AddAttendance()->TTime("00:30");
  frmParties& d = f.Show();
  const QList<QAction*> copy = d.CopyToPartMenu()->actions();
  const QList<QAction*> move = d.MoveToPartMenu()->actions();
  ASSERT_EQ(copy.size(), 2);
  ASSERT_EQ(move.size(), 2);
  EXPECT_EQ(copy[1]->text(), "Appeal");

  copy[1]->trigger();
  // Copying a second time must find the enhancements brought by the first copy. The target part
  // therefore has two parties but still only two enhancements.
  copy[1]->trigger();
  EXPECT_EQ(Enhancements(*other), (std::vector<std::string>{"Urgency 25", "Complexity 50"}));
  ASSERT_EQ(other->PartiesCollection().size(), 2u);
  const clsPROParty& copied = *other->Party(2);
  EXPECT_EQ(copied.Name(), "Claimant");
  // The copy must refer to the target part's own enhancements, since the IDs of the source part
  // mean nothing there. The second copy is checked because it had to reuse existing ones.
  EXPECT_EQ(copied.IPCallsEnhancementUniqueID(), other->Enhancement(1)->UniqueID());
  EXPECT_EQ(copied.CLSScheduleLettersOutEnhancementUniqueID(), other->Enhancement(2)->UniqueID());
  EXPECT_EQ(copied.CallsCount(f.b.fe1->UniqueID()), 2);
  EXPECT_EQ(copied.AttendancesCollection().size(), 1u);
  EXPECT_EQ(f.Grid().Rows(), 1);

  // Into the current part: a full duplicate at the end of the list.
  f.b.builder.Party(f.b.part, "Defendant");
  // The party was added to the bill without going through the dialog, so the grid has to be told
  // to read the part again.
  f.Grid().Redraw();
  f.Grid().SelectRow(1);
  copy[0]->trigger();
  ASSERT_EQ(f.Grid().Rows(), 3);
  EXPECT_EQ(Row(f.Grid(), 3), "3|Claimant|00:00|2|0|0|0.00|00:00");
  // The links already point to enhancements of this part, so duplicating the party here adds none.
  EXPECT_EQ(f.b.part->EnhancementsCollection().size(), 2u);
  // Moving the first party to the current part puts it last.
  f.Grid().SelectRow(1);
  // The rows go from Claimant, Defendant, Claimant to Defendant, Claimant, Claimant. The count
  // stays at 3, because a move within the part only changes the order.
  move[0]->trigger();
  ASSERT_EQ(f.Grid().Rows(), 3);
  EXPECT_EQ(f.Grid().CellText(1, 2), "Defendant");
  EXPECT_EQ(f.Grid().CellText(2, 2), "Claimant");
  EXPECT_EQ(Row(f.Grid(), 3), "3|Claimant|00:00|2|0|0|0.00|00:00");

  // Moving to another part takes the party out of this one.
  f.Grid().SelectRow(1);
  move[1]->trigger();
  EXPECT_EQ(f.Grid().Rows(), 2);
  // The two copies made earlier plus the party moved now make three.
  EXPECT_EQ(other->PartiesCollection().size(), 3u);
  EXPECT_TRUE(f.b.context.messages.shown.empty());
}

// Saves a picture of the dialog with three parties when QV_SCREENSHOTS
// names a folder.
TEST(Parties, Picture) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  PartiesFixture f;
  f.b.builder.Party(f.b.part, "Defendant's Insurers");
  f.b.builder.Party(f.b.part, "Expert (Dr Patel)");
  auto attendance = f.b.party->AddAttendance();
  attendance->FeeEarnerUniqueID(f.b.fe1->UniqueID());
  attendance->TTime("01:12");
  auto disbursement = f.b.part->Party(2)->AddDisbursement();
  disbursement->Amount("250.00");
  disbursement->VAT("50.00");
  // Counted for the first fee earner, the one the dialog starts with, so that the figure appears
  // in the picture.
  f.b.part->Party(3)->CommsCounterByFeeEarnerUniqueID(f.b.fe1->UniqueID())->LettersOut(4);
  f.Show();
  f.Grid().SelectRow(2);
  // Lets pending layout and painting finish, so that the grabbed image shows the filled grid with
  // row 2 selected.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  f.dialog->grab().save(folder + "/parties.png");
}

}  // namespace
}  // namespace qv
