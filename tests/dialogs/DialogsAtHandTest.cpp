// Every dialog as a person uses it: opened from the main window with its
// keys, buttons and menus, worked with mouse clicks and keys, and left by
// its own buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ProgramAtHand.h"
#include "claimform/ClaimFormSupport.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPRORateSet.h"
#include "services/ServiceInterfaces.h"

namespace qv {
namespace {

namespace in = testing::input;
using testing::ColumnTexts;
using testing::DoubleClickRow;
using testing::GridOf;
using testing::Key;
using testing::MenuBarEntry;
using testing::Page;
using testing::Path;
using testing::ProgramAtHand;
using testing::RowMenuEntry;
using testing::Settle;
using testing::Shows;
using testing::WindowOpenedBy;
using Start = ProgramAtHand::Start;

// Row 0 of a step: the row the grid has selected.
constexpr long kSelected = 0;

// The ways to the program's dialogs, from the main window.
const Path kBillSetup = {Key(Qt::Key_F2)};
const Path kBudgetSections = {Key(Qt::Key_F2), Page("oBillSetupSwitcher", 7)};
const Path kSheets = {testing::Button("cmdFrontSheets")};
const Path kFeeEarners = {Key(Qt::Key_F4)};
const Path kCounsel = {Key(Qt::Key_F5)};
const Path kCourtForms = {testing::Button("cmdCourtForms")};
const Path kCertificateSets = {testing::Button("cmdCourtForms"), testing::Button("cmdCertificates")};
const Path kChronology = {Key(Qt::Key_F6)};
// The first step, which has many entries: the list opens at its last
// step; Page Up in the list moves the selection to the first.
Path FirstStepPath() {
  Path path = {Key(Qt::Key_F6), testing::ClickRow("sgChronology", kSelected)};
  for (int i = 0; i < 40; ++i) path.push_back(testing::KeyHere(Qt::Key_PageUp));
  path.push_back(DoubleClickRow("sgChronology", kSelected));
  return path;
}
const Path kStep = FirstStepPath();
const Path kParties = {Key(Qt::Key_F7)};
const Path kPartyAttendances = {Key(Qt::Key_F7), DoubleClickRow("sgParties", 1, 3)};
const Path kPartyDisbursements = {Key(Qt::Key_F7), DoubleClickRow("sgParties", 1, 7)};
const Path kDocuments = {Key(Qt::Key_F8)};
const Path kOtherDisbursements = {Key(Qt::Key_F9)};
const Path kOtherWork = {Key(Qt::Key_F11)};
const Path kPartSetup = {Key(Qt::Key_F12)};
const Path kPart = {Key(Qt::Key_F12), DoubleClickRow("sgParts", 1)};
const Path kEnhancements = {Key(Qt::Key_F12), DoubleClickRow("sgParts", 1), Page("oPartSetupSwitcher", 3),
                            testing::Button("cmdDefineEnhancements")};
const Path kSplitParties = {Key(Qt::Key_F12), DoubleClickRow("sgParts", 1), Page("oPartSetupSwitcher", 3),
                            testing::Button("cmdDefineSplitParties")};
const Path kSolicitors = {Key(Qt::Key_D, Qt::ControlModifier)};
const Path kPreferences = {Key(Qt::Key_P, Qt::ControlModifier)};

Path Then(Path path, std::initializer_list<testing::Step> more) {
  path.insert(path.end(), more);
  return path;
}

// A row of the grid a person can click now, for the turn'th click: the
// last, the first, then one between of those shown whole (of those shown in
// part when too few show whole), never the row clicked before.
long RowToClick(const oSGrid& grid, int turn, long before) {
  const QTableView& view = *grid.Grid();
  std::vector<long> whole, part;
  for (long r = 1; r <= grid.Rows(); ++r) {
    const QRect cell = view.visualRect(view.model()->index(static_cast<int>(r - 1), in::FirstVisibleColumn(grid)));
    if (r == before) continue;
    if (view.viewport()->rect().contains(cell)) whole.push_back(r);
    if (view.viewport()->rect().intersects(cell)) part.push_back(r);
  }
  const std::vector<long>& shown = whole.size() >= 2 ? whole : part;
  if (shown.empty()) return 0;
  switch (turn) {
    case 0: return shown.back();
    case 1: return shown.front();
    default: return shown[shown.size() / 2];
  }
}

// The window that an input opens shows `text`; it is left by its own way
// out.
void ExpectWindowShowing(const std::function<void()>& input, const QString& text) {
  bool opened = false;
  testing::WhenShown<frmModalForm>([&](frmModalForm& window) {
    opened = true;
    testing::Activated(window);
    EXPECT_TRUE(Shows(window, text)) << window.windowTitle().toStdString() << " does not show \"" << text.toStdString()
                                     << "\"";
    testing::LeaveWindow(window);
  });
  input();
  Settle();
  EXPECT_TRUE(opened) << "no window opened";
}

// The window that a double-click on a row opens shows the row's text of
// `column`.
void ExpectEditorOfRow(oSGrid& grid, long row, int column) {
  ExpectWindowShowing([&] { in::DoubleClickRow(grid, row); }, grid.CellText(row, column));
}

// The "Delete" entry of a grid's right-click menu; null when none.
QAction* DeleteEntryOf(const QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->text() == QStringLiteral("Delete")) return action;
  return nullptr;
}

// ---------------------------------------------------------------- the groups' rates

// The rates of each group, by its reference, as the case bill holds them.
QString HourlyRateOf(const QString& reference) {
  for (const auto& group : CurrentBill()->FeeEarnerGroupsCollection())
    if (QString::fromStdString(group->Reference()) == reference)
      return QString::fromStdString(group->RateSet(1)->HourlyRate());
  return {};
}

// A group clicked with the mouse shows its own rates at once, and its rate
// set is the one the rate editor changes.
TEST(DialogsAtHand, AClickedGroupShowsAndChangesItsOwnRates) {
  ProgramAtHand p(Start::CaseBillFromFile);
  const auto& groups = CurrentBill()->FeeEarnerGroupsCollection();
  p.At(kFeeEarners, [&](QWidget& w) {
    auto& dialog = dynamic_cast<frmFeeEarnerGroups&>(w);
    oSGrid& grid = *dialog.GroupsGrid();
    ASSERT_EQ(grid.CellText(1, 1), "A");
    ASSERT_EQ(grid.CellText(3, 1), "C");
    in::ClickRow(grid, 3);
    EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates for Group Reference C");
    EXPECT_EQ(dialog.RatesGrid()->CellText(1, 3), "120.00");

    testing::WhenShown<frmFeeEarnerGroupRateSetEdit>([](frmFeeEarnerGroupRateSetEdit& editor) {
      testing::Activated(editor);
      EXPECT_EQ(editor.RateBox(0)->Text(), "120.00");
      in::ClickAndType(editor.RateBox(0), QStringLiteral("150"));
      testing::ClickButton(editor, QStringLiteral("cmdCalculate"));
      testing::ClickButton(editor, QStringLiteral("cmdSave"));
    });
    in::DoubleClickRow(*dialog.RatesGrid(), 1);
    EXPECT_EQ(dialog.RatesGrid()->CellText(1, 3), "150.00");
    EXPECT_EQ(dialog.RatesGrid()->CellText(1, 4), "15.00");
  });
  EXPECT_EQ(groups[2]->RateSet(1)->HourlyRate(), "150.00");
  EXPECT_EQ(groups[2]->RateSet(1)->CallsRate(), "15.00");
  EXPECT_EQ(groups[0]->RateSet(1)->HourlyRate(), "250.00");
  EXPECT_EQ(groups[0]->RateSet(1)->CallsRate(), "0.00");
}

// ---------------------------------------------------------------- a claim form's values

// A claim form whose rates and amounts are written as a person types them,
// "1,234.50" and "£95" (the pound sign as the byte of Windows-1252 in the
// file, as in a form written by hand), imported through the File menu: the
// Fee Earners / Rates table and the Rate Set editor's boxes show each rate
// alike, as do the other disbursements and the disbursement editor's box, and
// no value is named to check.
TEST(DialogsAtHand, AClaimFormsTypedValuesShowAlikeInTheListsAndTheBoxes) {
  ProgramAtHand p(Start::NewBill);
  const std::string file = p.files / "Holloway v Barnes.cl1";
  {
    clsCL1Form form;
    auto group = form.AddFeeEarnerGroup();
    group->Reference("A");
    group->Name("Partner");
    group->HourlyRate("1,234.50");
    group->CallsRate("\xC2\xA3" "95");
    auto feeEarner = form.AddFeeEarner();
    feeEarner->Reference("JS");
    feeEarner->GroupUniqueID(group->UniqueID());
    for (const auto& [description, amount] :
         {std::pair{"Court fee", "1,234.50"}, std::pair{"Copying", "\xC2\xA3" "95"}}) {
      auto disbursement = form.AddDisbursement();
      disbursement->Description(description);
      disbursement->Amount(amount);
    }
    testing::SaveAsWrittenByHand(form, file);
  }
  p.window->SetFileChooser([&file](bool) { return QString::fromStdString(file); });

  // File, Quorvel CL1, Import CL1 File...
  QMenuBar* bar = p.window->menuBar();
  auto* fileMenu = p.window->findChild<QMenu*>(QStringLiteral("mnuFile"));
  auto* claimForms = p.window->findChild<QMenu*>(QStringLiteral("mnuQuorvelCL1"));
  ASSERT_TRUE(fileMenu && claimForms);
  in::Click(bar, bar->actionGeometry(fileMenu->menuAction()).center());
  ASSERT_TRUE(fileMenu->isVisible());
  in::Click(fileMenu, fileMenu->actionGeometry(claimForms->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([claimForms] { return claimForms->isVisible(); }));
  in::ClickMenuEntry(*claimForms, QStringLiteral("mnuImportCL1"));
  Settle();
  ASSERT_EQ(CurrentBill()->FeeEarnerGroupsCollection().size(), 1u);
  for (const auto& shown : p.fx.messages.shown) EXPECT_NE(shown.title, "Values to Check") << shown.text;

  p.At(kFeeEarners, [&](QWidget& w) {
    auto& dialog = dynamic_cast<frmFeeEarnerGroups&>(w);
    in::ClickRow(*dialog.GroupsGrid(), 1);
    oSGrid& rates = *dialog.RatesGrid();
    EXPECT_EQ(rates.CellText(1, 3), "1234.50");
    EXPECT_EQ(rates.CellText(1, 4), "95.00");
    bool opened = false;
    testing::WhenShown<frmFeeEarnerGroupRateSetEdit>([&](frmFeeEarnerGroupRateSetEdit& editor) {
      opened = true;
      testing::Activated(editor);
      EXPECT_EQ(editor.RateBox(0)->Text(), rates.CellText(1, 3));
      EXPECT_EQ(editor.RateBox(1)->Text(), rates.CellText(1, 4));
      testing::LeaveWindow(editor);
    });
    in::DoubleClickRow(rates, 1);
    Settle();
    EXPECT_TRUE(opened);
  });
  p.At(kOtherDisbursements, [&](QWidget& w) {
    oSGrid& list = GridOf(w, QStringLiteral("sgDisbursements"));
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(ColumnTexts(list, 2), (std::vector<std::string>{"1234.50", "95.00"}));
    for (long row = 1; row <= 2; ++row) {
      bool opened = false;
      testing::WhenShown<frmDisbursementEdit>([&](frmDisbursementEdit& editor) {
        opened = true;
        testing::Activated(editor);
        EXPECT_EQ(editor.AmountBox()->Text(), list.CellText(row, 2)) << row;
        testing::LeaveWindow(editor);
      });
      in::DoubleClickRow(list, row);
      Settle();
      EXPECT_TRUE(opened) << row;
    }
  });
  // Only looked at: the values stand as imported.
  const auto& group = CurrentBill()->FeeEarnerGroup(1);
  EXPECT_EQ(group->RateSet(1)->HourlyRate(), "1234.50");
  EXPECT_EQ(group->RateSet(1)->CallsRate(), "95.00");
}

// ---------------------------------------------------------------- the lists

// Every list of the program's dialogs (the activity log aside, which has
// no command on its rows): the way to it, the column whose text the window
// opened on a row shows, what else follows its selection, and how its
// Delete key works.
struct List {
  const char* what;
  Path path;
  const char* grid;
  int column;
  // What the rest of the dialog shows for the clicked row.
  std::function<void(QWidget& dialog, const oSGrid& grid, long row)> dependent = {};
  bool deletes = true;  // false: Delete does nothing in this list
  long deleteRow = 0;   // a row that may be deleted; 0 for any
};

void ExpectGroupsRatesShown(QWidget& w, const oSGrid& grid, long row) {
  auto& dialog = dynamic_cast<frmFeeEarnerGroups&>(w);
  const QString reference = grid.CellText(row, 1);
  EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates for Group Reference " + reference);
  EXPECT_EQ(dialog.RatesGrid()->CellText(1, 3), HourlyRateOf(reference));
  // The rate editor opened from the rates is the clicked group's.
  ExpectEditorOfRow(*dialog.RatesGrid(), 1, 3);
}

const std::vector<List>& Lists() {
  static const std::vector<List> lists = {
      // Groups A to C and fee earners JS, KM and TL are in use.
      {"fee-earner groups and their rates", kFeeEarners, "sgFeeEarnerGroups", 2, ExpectGroupsRatesShown, true, 4},
      {"fee earners", kFeeEarners, "sgFeeEarners", 1, {}, true, 4},
      {"a group's rates", kFeeEarners, "sgRateSets", 3, {}, false},
      {"parties", kParties, "sgParties", 2},
      {"a party's attendances", kPartyAttendances, "sgAttendances", 4},
      {"a party's disbursements", kPartyDisbursements, "sgDisbursements", 1},
      {"certificate sets", kCertificateSets, "sgCertificateSets", 1},
      {"a set's certificates", Then(kCertificateSets, {DoubleClickRow("sgCertificateSets", 1)}), "sgCertificates", 1},
      {"case parties", kSheets, "sgCaseParties", 1},
      {"front sheet", Then(kSheets, {Page("oSheetSwitcher", 2)}), "sgFrontSheet", 2},
      {"CLS schedule front sheet", Then(kSheets, {Page("oSheetSwitcher", 3)}), "sgCLSScheduleFrontSheet", 2},
      {"back sheet", Then(kSheets, {Page("oSheetSwitcher", 4)}), "sgBackSheet", 2},
      {"a part's enhancements", kEnhancements, "sgEnhancements", 1},
      // Only the menu deletes a split party.
      {"a part's split parties", kSplitParties, "sgSplitParties", 1, {}, false},
      {"preferences' replacements", Then(kPreferences, {Page("oPreferencesSwitcher", 3)}), "sgReplacements", 1},
      {"preferences' rate sets", Then(kPreferences, {Page("oPreferencesSwitcher", 4)}), "sgRateSets", 1},
      {"preferences' certificate sets", Then(kPreferences, {Page("oPreferencesSwitcher", 5)}), "sgCertificateSets", 1},
      {"a standard set's certificates",
       Then(kPreferences, {Page("oPreferencesSwitcher", 5), DoubleClickRow("sgCertificateSets", 1)}), "sgCertificates",
       1},
      {"solicitors", kSolicitors, "sgSolicitors", 1},
      {"counsel", kCounsel, "sgCounsel", 1},
      {"budget sections", kBudgetSections, "sgPrecedentHBSections", 1},
      {"chronology", kChronology, "sgChronology", 3},
      {"a step's attendances", kStep, "sgAttendances", 2},
      {"a step's disbursements", Then(kStep, {Page("oWorkSwitcher", 2)}), "sgDisbursements", 1},
      {"a step's success fees", Then(kStep, {Page("oWorkSwitcher", 3)}), "sgSuccessFees", 1},
      {"a step's bulk items", Then(kStep, {Page("oWorkSwitcher", 4)}), "sgBulkProfitCosts", 1},
      {"documents", kDocuments, "sgDocuments", 4},
      {"other disbursements", kOtherDisbursements, "sgDisbursements", 1},
      {"other work attendances", kOtherWork, "sgAttendances", 2},
      {"other work disbursements", kOtherWork, "sgDisbursements", 1},
      {"other work bulk items", kOtherWork, "sgBulkProfitCosts", 1},
      // Last: deleting a part changes the way to the others.
      {"parts", kPartSetup, "sgParts", 2},
  };
  return lists;
}

// Rows clicked in turn with the mouse: each time the dependent view and
// the window a double-click opens belong to the clicked row.
TEST(DialogsAtHand, ClickedRowsDriveTheirViewsAndEditors) {
  ProgramAtHand p(Start::CaseBillFromFile);
  for (const List& list : Lists()) {
    SCOPED_TRACE(list.what);
    p.At(list.path, [&](QWidget& dialog) {
      oSGrid& grid = GridOf(dialog, QString::fromLatin1(list.grid));
      long row = 0;
      for (int turn = 0; turn < 3; ++turn) {
        row = RowToClick(grid, turn, row);
        ASSERT_GT(row, 0) << "no other row to click";
        in::ClickRow(grid, row);
        EXPECT_EQ(grid.SelectedRow(), row);
        if (list.dependent) list.dependent(dialog, grid, row);
        ExpectEditorOfRow(grid, row, list.column);
      }
    });
  }
  EXPECT_TRUE(p.fx.messages.shown.empty()) << p.fx.messages.shown.front().title;
}

// A list opens with its selected row in view; Delete and Enter act on no
// row when none is selected, and on exactly the selected one, and so does
// the right-click menu's Delete on the row clicked.
TEST(DialogsAtHand, DeleteAndEnterActOnTheRowInView) {
  ProgramAtHand p(Start::CaseBillFromFile);
  for (const List& list : Lists()) {
    SCOPED_TRACE(list.what);
    p.At(list.path, [&](QWidget& dialog) {
      oSGrid& grid = GridOf(dialog, QString::fromLatin1(list.grid));
      ASSERT_GT(grid.Rows(), 1);
      const long selected = grid.SelectedRow();
      ASSERT_GT(selected, 0) << "a list of entries opens with one selected";
      EXPECT_TRUE(in::RowInView(grid, selected)) << "row " << selected << " of " << grid.Rows() << " is out of view";
      const std::vector<std::string> before = ColumnTexts(grid, list.column);

      // A click with Ctrl takes the selection away.
      in::ClickRow(grid, selected, Qt::ControlModifier);
      ASSERT_TRUE(grid.SelectedItemCollection().empty());
      p.fx.messages.answers = {MessageResult::Yes};
      in::Key(Qt::Key_Delete);
      EXPECT_EQ(ColumnTexts(grid, list.column), before);
      EXPECT_EQ(WindowOpenedBy([] { in::Key(Qt::Key_Return); }), QString());

      const long row = list.deleteRow ? list.deleteRow : RowToClick(grid, 2, 0);
      in::ClickRow(grid, row);
      ExpectWindowShowing([] { in::Key(Qt::Key_Return); }, grid.CellText(row, list.column));

      // The list is active again, its row still selected.
      testing::Activated(*dialog.window());
      ASSERT_EQ(grid.SelectedRow(), row);
      std::vector<std::string> expected = ColumnTexts(grid, list.column);
      if (list.deletes) {
        p.fx.messages.answers = {MessageResult::Yes};
        in::Key(Qt::Key_Delete);
        expected.erase(expected.begin() + (row - 1));
      }
      EXPECT_EQ(ColumnTexts(grid, list.column), expected);

      // A right click on another row selects it, and the Delete of the
      // grid's menu removes that row.
      QMenu* menu = dialog.findChild<QMenu*>(grid.PopupMenuName());
      QAction* deleteEntry = menu ? DeleteEntryOf(*menu) : nullptr;
      if (list.deleteRow || !deleteEntry) return;  // no other row may go, or no menu deletes
      const long other = RowToClick(grid, 0, grid.SelectedRow());
      ASSERT_GT(other, 0);
      p.fx.messages.answers = {MessageResult::Yes};
      in::ClickRow(grid, other, Qt::NoModifier, Qt::RightButton);
      in::ClickMenuEntry(*menu, deleteEntry->objectName());
      expected.erase(expected.begin() + (other - 1));
      EXPECT_EQ(ColumnTexts(grid, list.column), expected);
    });
    p.fx.messages.answers.clear();
  }
}

// ---------------------------------------------------------------- untouched

// Every dialog of the program, by the way a person opens it.
struct Dialog {
  const char* what;
  Path path;
  bool editor = false;    // an editor of an entry: also left by Save, unchanged
  bool onNewBill = true;  // false: it needs a fee earner or an entry the new bill lacks
  // An element whose text Save writes in the editor's own form even when
  // its value is as it was.
  const char* savedInItsOwnForm = "";
};

const std::vector<Dialog>& Dialogs() {
  static const std::vector<Dialog> dialogs = {
      {"Bill Setup", kBillSetup},
      {"budget section editor", Then(kBudgetSections, {DoubleClickRow("sgPrecedentHBSections", kSelected)}), true,
       false},
      {"Front and Back Sheets", kSheets},
      {"case party editor", Then(kSheets, {DoubleClickRow("sgCaseParties", kSelected)}), true, false},
      {"sheet line editor", Then(kSheets, {Page("oSheetSwitcher", 2), DoubleClickRow("sgFrontSheet", kSelected, 2)}),
       true, false},
      {"Narrative", {Key(Qt::Key_F3)}},
      {"Fee Earners / Rates", kFeeEarners},
      {"fee-earner group editor", Then(kFeeEarners, {DoubleClickRow("sgFeeEarnerGroups", kSelected)}), true, false},
      {"fee earner editor", Then(kFeeEarners, {DoubleClickRow("sgFeeEarners", kSelected)}), true, false},
      {"rate set editor", Then(kFeeEarners, {DoubleClickRow("sgRateSets", kSelected)}), true, false},
      {"Counsel", kCounsel},
      {"counsel editor", Then(kCounsel, {DoubleClickRow("sgCounsel", kSelected)}), true, false},
      {"Court Forms", kCourtForms},
      {"Certificate Sets", kCertificateSets},
      {"certificate set editor", Then(kCertificateSets, {DoubleClickRow("sgCertificateSets", kSelected)}), true, false},
      {"certificate editor",
       Then(kCertificateSets,
            {DoubleClickRow("sgCertificateSets", kSelected), DoubleClickRow("sgCertificates", kSelected)}),
       true, false},
      {"Chronology", kChronology, false, false},
      {"chronology step editor", kStep, true, false},
      {"step attendance editor", Then(kStep, {DoubleClickRow("sgAttendances", kSelected)}), true, false},
      {"step disbursement editor",
       Then(kStep, {Page("oWorkSwitcher", 2), DoubleClickRow("sgDisbursements", kSelected)}), true, false},
      {"success fee editor", Then(kStep, {Page("oWorkSwitcher", 3), DoubleClickRow("sgSuccessFees", kSelected)}), true,
       false},
      {"bulk item editor", Then(kStep, {Page("oWorkSwitcher", 4), DoubleClickRow("sgBulkProfitCosts", kSelected)}),
       true, false},
      {"Parties", kParties, false, false},
      {"party editor", Then(kParties, {DoubleClickRow("sgParties", kSelected, 2)}), true, false},
      {"party attendances", kPartyAttendances, false, false},
      {"party attendance editor", Then(kPartyAttendances, {DoubleClickRow("sgAttendances", kSelected)}), true, false},
      {"party disbursements", kPartyDisbursements, false, false},
      {"party disbursement editor", Then(kPartyDisbursements, {DoubleClickRow("sgDisbursements", kSelected)}), true,
       false},
      {"correspondences editor", Then(kParties, {DoubleClickRow("sgParties", kSelected, 4)}), true, false},
      {"combined time editor", Then(kParties, {DoubleClickRow("sgParties", kSelected, 8)}), true, false},
      {"Documents", kDocuments, false, false},
      {"documents item editor", Then(kDocuments, {DoubleClickRow("sgDocuments", kSelected)}), true, false},
      {"Other Dibs", kOtherDisbursements},
      {"other disbursement editor", Then(kOtherDisbursements, {DoubleClickRow("sgDisbursements", kSelected)}), true,
       false},
      {"Other Work", kOtherWork, false, false},
      {"other work attendance editor", Then(kOtherWork, {DoubleClickRow("sgAttendances", kSelected)}), true, false},
      {"other work disbursement editor", Then(kOtherWork, {DoubleClickRow("sgDisbursements", kSelected)}), true, false},
      {"other work bulk item editor", Then(kOtherWork, {DoubleClickRow("sgBulkProfitCosts", kSelected)}), true, false},
      {"Part Setup", kPartSetup},
      // Save writes the London weighting percent as its box shows it:
      // "12.50" for the new part's "12.5".
      {"part editor", kPart, true, true, "londonweightingpercent"},
      {"Enhancements", kEnhancements},
      {"enhancement editor", Then(kEnhancements, {DoubleClickRow("sgEnhancements", kSelected)}), true, false},
      {"Split Parties", kSplitParties},
      {"split party editor", Then(kSplitParties, {DoubleClickRow("sgSplitParties", kSelected)}), true, false},
      // Splitting by group needs a group.
      {"Split Parts", {Key(Qt::Key_F12), RowMenuEntry("sgParts", 1, "mnuSplitParts")}, false, false},
      {"Solicitors", kSolicitors},
      {"solicitor editor", Then(kSolicitors, {DoubleClickRow("sgSolicitors", kSelected)}), true},
      {"Preferences", kPreferences},
      {"replacement editor",
       Then(kPreferences, {Page("oPreferencesSwitcher", 3), DoubleClickRow("sgReplacements", kSelected)}), true},
      {"standard rate set editor",
       Then(kPreferences, {Page("oPreferencesSwitcher", 4), DoubleClickRow("sgRateSets", kSelected)}), true},
      {"standard certificate set editor",
       Then(kPreferences, {Page("oPreferencesSwitcher", 5), DoubleClickRow("sgCertificateSets", kSelected)}), true},
      {"standard certificate editor",
       Then(kPreferences, {Page("oPreferencesSwitcher", 5), DoubleClickRow("sgCertificateSets", kSelected),
                           DoubleClickRow("sgCertificates", kSelected)}),
       true},
      {"Auto-set Schedules", {MenuBarEntry("mnuTools", "mnuAutoSetSchedules")}},
      {"Activity Log", {MenuBarEntry("mnuTools", "mnuActivityLog")}},
      // Opened on a new bill, it stores the desktop folder as the export
      // folder, as it is made to.
      {"Export to Word", {Key(Qt::Key_W, Qt::ControlModifier)}, false, false},
      {"About", {MenuBarEntry("mnuHelp", "mnuAbout")}},
  };
  return dialogs;
}

// Where two texts first differ, with some text around it.
std::string Difference(const std::string& was, const std::string& now) {
  std::size_t at = 0;
  while (at < was.size() && at < now.size() && was[at] == now[at]) ++at;
  const std::size_t from = at > 80 ? at - 80 : 0;
  return "was \"" + was.substr(from, 160) + "\"\nnow \"" + now.substr(from, 160) + "\"";
}

// The bill's text without what its date boxes and fee-earner pickers
// remember of the last entry shown (the last date and year, the last fee
// earner's place), which an editor writes, as it is made to, whenever it
// shows an entry's date or fee earner.
std::string WithoutRememberedEntry(std::string text, const std::string& also = "") {
  for (const std::string element : {"lastdateentered", "lastyearentered", "defaultfeeearnerlistindex", also.c_str()}) {
    if (element.empty()) continue;
    const std::string open = "<" + element + ">", close = "</" + element + ">", empty = "<" + element + "/>";
    if (const std::size_t at = text.find(empty); at != std::string::npos) text.replace(at, empty.size(), open + close);
    const std::size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos) text.erase(from + open.size(), to - from - open.size());
  }
  return text;
}

// Every dialog opened and left without a change (by Close or Cancel, and an
// editor also by Save) leaves the bill's text as it was, so the bill does
// not read as modified: on a new bill and on a bill opened from its file.
TEST(DialogsAtHand, DialogsLeftUnchangedLeaveTheBillUnmodified) {
  for (const Start start : {Start::NewBill, Start::CaseBillFromFile}) {
    ProgramAtHand p(start);
    SCOPED_TRACE(start == Start::NewBill ? "new bill" : "bill opened from its file");
    ASSERT_FALSE(IsBillModified());
    for (const Dialog& dialog : Dialogs()) {
      if (start == Start::NewBill && !dialog.onNewBill) continue;
      for (const char* exit : {"", "cmdSave"}) {
        if (*exit && !dialog.editor) continue;
        SCOPED_TRACE(std::string(dialog.what) + (*exit ? " left by Save" : ""));
        const std::string before = p.BillText();
        const bool wasModified = IsBillModified();
        // Split parties that do not add up to 100 % are let go on Yes.
        p.fx.messages.answers = {MessageResult::Yes};
        p.At(dialog.path, [&](QWidget& w) {
          if (*exit) {
            EXPECT_TRUE(testing::ClickButton(w, QString::fromLatin1(exit)));
          }
        });
        const std::string after = p.BillText();
        const std::string also = *exit ? dialog.savedInItsOwnForm : "";
        EXPECT_TRUE(WithoutRememberedEntry(after, also) == WithoutRememberedEntry(before, also))
            << Difference(before, after);
        if (!wasModified && after == before) {
          EXPECT_FALSE(IsBillModified());
        }
        p.fx.messages.answers.clear();
      }
    }
  }
}

}  // namespace
}  // namespace qv
