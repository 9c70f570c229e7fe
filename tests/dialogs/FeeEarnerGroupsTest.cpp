/*
 * Exercises the fee earner and rates dialog together with the group, fee earner and rate set
 * editors it opens. A RatesBill supplies the open bill, two parts and an empty list of standard
 * rate sets, published through globals that the dialogs read. Editors are modal, so a test queues
 * its steps with WhenShown before the command that opens the window, and checks the bill and grids
 * once that command returns. Answers to message boxes are queued ahead in the same way, and the
 * messages shown are compared afterwards.
 */
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "ModalScript.h"
#include "controls/PickerList.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/frmFeeEarnerEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROParty.h"
#include "services/mdRegistry.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::WhenShown;
using Editor = frmFeeEarnerGroupRateSetEdit;

// An open bill with two parts and no groups, and a preferences database
// with no standard rate sets.
struct RatesBill {
  RatesBill() {
    // The path must be stored before the preferences database is created, so that the database
    // uses the temporary folder.
    context.settings.values[kDatabasePathKey] = folder.Path();
    PreferencesDatabase() = std::make_shared<clsPROPreferencesDatabase>();
    while (!PreferencesDatabase()->RateSetsCollection().empty()) PreferencesDatabase()->DeleteRateSet(1);
    CurrentBill() = builder.Shared();
    part1 = builder.Part("Costs");
    part2 = builder.Part("Assessment");
    CurrentPart() = part1;
    // A new preferences file says that it could not be read.
    context.messages.shown.clear();
  }
  // Runs before the members are destroyed, so the globals let go of the bill and part first. Tests
  // that build a RatesBill in a loop depend on this to start afresh.
  ~RatesBill() { CurrentBill().reset(), CurrentPart().reset(); }

  // Adds a standard set in which only the hourly rate varies. The other six are fixed at 1.00 to
  // 6.00, so a value found in a box or cell tells which rate it came from: 6.00 can only be travel
  // and waiting.
  std::shared_ptr<clsPRORateSet> StandardSet(const std::string& name, const std::string& hourly) {
    auto set = PreferencesDatabase()->AddRateSet();
    set->Name(name);
    const std::string rates[] = {hourly, "1.00", "2.00", "3.00", "4.00", "5.00", "6.00"};
    set->HourlyRate(rates[0]);
    set->CallsRate(rates[1]);
    set->LettersInRate(rates[2]);
    set->LettersOutRate(rates[3]);
    set->AdvocacyRate(rates[4]);
    set->CounselRate(rates[5]);
    set->TravelAndWaitingRate(rates[6]);
    return set;
  }
  // Keeps the order in which the messages appeared, so one comparison covers both their number and
  // their sequence.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& m : context.messages.shown) titles.push_back(m.title);
    return titles;
  }

  testing::FakeContext context;
  testing::TempFolder folder;
  testing::BillBuilder builder;
  // Created in this order, which is also the row order of the rates grid: part1 is row 1, part2
  // row 2.
  std::shared_ptr<clsPROPart> part1, part2;
};

// The seven rates of a rates grid row as shown.
std::vector<QString> RateCells(oSGrid* grid, long row) {
  std::vector<QString> cells;
  // Column 2 holds the part's name; the rates follow it in columns 3 to 9, hourly first and travel
  // and waiting last.
  for (long column = 3; column <= 9; ++column) cells.push_back(grid->CellText(row, column));
  return cells;
}

// Converts expected values to the type RateCells returns, so two whole rows can be compared at
// once.
std::vector<QString> Texts(const std::vector<std::string>& texts) {
  std::vector<QString> out;
  for (const auto& t : texts) out.push_back(QString::fromStdString(t));
  return out;
}

// Selects the row before sending the signal, as a real double click would, and passes that row's
// item data. Any editor the signal opens has closed again by the time this returns, so callers can
// check results at once.
void DoubleClick(oSGrid* grid, long row) {
  grid->SelectRow(row);
  emit grid->DoubleClick(row, 1, grid->RowItemData(row));
}

TEST(FeeEarnerGroups, NewBillGetsItsFirstGroupFeeEarnerAndRates) {
  RatesBill b;
  frmFeeEarnerGroups dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Fee Earners / Rates");
  EXPECT_FALSE(dialog.AddFeeEarnerButton()->Enabled());
  EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates");

  // Queued before AddFeeEarnerGroup, because that call does not return until the editor closes.
  WhenShown<frmFeeEarnerGroupEdit>([&](frmFeeEarnerGroupEdit& editor) {
    EXPECT_EQ(editor.windowTitle(), "Quorvel Pro : Fee Earner Group");
    editor.NameBox()->Text(QStringLiteral("Partner"));
    // The reference is still missing, so this Save only shows a message: the bill gets no group
    // and the editor stays open for the second Save.
    editor.Save();
    EXPECT_EQ(b.Titles(), std::vector<std::string>{"Required Fields"});
    EXPECT_TRUE(b.builder.Bill().FeeEarnerGroupsCollection().empty());
    // Looks like markup on purpose: the frame caption and the grid must show it as typed.
    editor.ReferenceBox()->Text(QStringLiteral("A <b>"));
    editor.Save();
  });
  dialog.AddFeeEarnerGroup();
  ASSERT_EQ(b.builder.Bill().FeeEarnerGroupsCollection().size(), 1u);
  const auto group = b.builder.Bill().FeeEarnerGroup(1);
  EXPECT_TRUE(dialog.AddFeeEarnerButton()->Enabled());
  EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates for Group Reference A <b>");
  oSGrid* rates = dialog.RatesGrid();
  ASSERT_EQ(rates->Rows(), 2);
  EXPECT_EQ(rates->CellText(1, 2), "Costs");
  EXPECT_EQ(rates->CellText(2, 2), "Assessment");
  EXPECT_EQ(RateCells(rates, 2), std::vector<QString>(7, QStringLiteral("0.00")));

  WhenShown<frmFeeEarnerEdit>([&](frmFeeEarnerEdit& editor) {
    EXPECT_EQ(editor.windowTitle(), "Quorvel Pro : Fee Earner");
    // The editor opens with the bill's only group already chosen, so a reference is enough to
    // save.
    EXPECT_EQ(editor.GroupCombo()->SelectedFeeEarnerGroupUniqueID(), group->UniqueID());
    editor.ReferenceBox()->Text(QStringLiteral("JS"));
    editor.Save();
  });
  dialog.AddFeeEarner();
  ASSERT_EQ(dialog.FeeEarnersGrid()->Rows(), 1);
  EXPECT_EQ(dialog.FeeEarnersGrid()->CellText(1, 2), "A <b>");

  WhenShown<Editor>([&](Editor& editor) {
    EXPECT_EQ(editor.windowTitle(), "Quorvel Pro : Rate Set");
    editor.RateBox(0)->Text(QStringLiteral("175.00"));
    editor.Calculate();
    editor.Save();
  });
  DoubleClick(rates, 1);
  // From 175.00, calls and letters out get a tenth (17.50), letters in a twentieth (8.75), and
  // advocacy, counsel and travel the whole rate.
  EXPECT_EQ(RateCells(rates, 1), Texts({"175.00", "17.50", "8.75", "17.50", "175.00", "175.00", "175.00"}));
  EXPECT_EQ(group->RateSetByPartUniqueID(b.part1->UniqueID())->LettersInRate(), "8.75");
  // The other part's row must be unaffected by an edit to row 1.
  EXPECT_EQ(RateCells(rates, 2), std::vector<QString>(7, QStringLiteral("0.00")));
}

// Checks the calculation on text alone, with no dialog. A twentieth of 201.50 is 10.075, which
// must become 10.08, and a tenth of 0.05 is 0.005, which must become 0.01. A twentieth of 0.05 is
// 0.0025 and drops to 0.00. Binary floating point cannot hold such halves exactly and could round
// them the wrong way. Empty or non-numeric text counts as zero.
TEST(FeeEarnerGroups, CalculateIsExactAndRoundsHalfPenniesAway) {
  struct Case {
    std::string hourly;
    std::string tenth, twentieth, whole;
  } cases[] = {
      {"175.00", "17.50", "8.75", "175.00"}, {"201.50", "20.15", "10.08", "201.50"},
      {"0.05", "0.01", "0.00", "0.05"},      {"", "0.00", "0.00", "0.00"},
      {"abc", "0.00", "0.00", "0.00"},       {"333.33", "33.33", "16.67", "333.33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hourly);
    const auto r = Editor::CalculatedRates(c.hourly);
    // The array follows the order of the rate boxes: hourly, calls, letters in, letters out,
    // advocacy, counsel, travel and waiting.
    EXPECT_EQ(r, (std::array<std::string, 7>{c.whole, c.tenth, c.twentieth, c.tenth, c.whole, c.whole, c.whole}));
  }
}

TEST(FeeEarnerGroups, GroupsInUseAreNotDeleted) {
  enum Use { kFeeEarner, kOtherGroupsCLS, kOwnCLS, kNone };
  for (Use use : {kFeeEarner, kOtherGroupsCLS, kOwnCLS, kNone}) {
    SCOPED_TRACE(use);
    // A new bill on each pass, so a group left undeleted by one case cannot affect the next.
    RatesBill b;
    auto a = b.builder.Group("A");
    auto other = b.builder.Group("B");
    if (use == kFeeEarner) b.builder.FeeEarner("JS", a);
    if (use == kOtherGroupsCLS) other->CLSScheduleGroupUniqueID(a->UniqueID());
    // A group that refers only to itself still counts as in use.
    if (use == kOwnCLS) a->CLSScheduleGroupUniqueID(a->UniqueID());
    // Yes is queued in the refusing cases too. If the dialog wrongly asked there, the group would
    // go and the size check would fail.
    b.context.messages.answers.push_back(MessageResult::Yes);
    frmFeeEarnerGroups dialog;
    dialog.show();
    dialog.GroupsGrid()->SelectRow(1);
    dialog.DeleteFeeEarnerGroup();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    if (use == kNone) {
      EXPECT_EQ(b.context.messages.shown[0].title, "Delete?");
      ASSERT_EQ(b.builder.Bill().FeeEarnerGroupsCollection().size(), 1u);
      // With A gone, the selection moves to B, and the frame caption follows it.
      EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates for Group Reference B");
    } else {
      EXPECT_EQ(b.context.messages.shown[0].title, "Cannot Delete");
      EXPECT_EQ(b.context.messages.shown[0].text,
                "This Fee Earner Group is in use. Please remove all uses of it before deleting");
      EXPECT_EQ(b.builder.Bill().FeeEarnerGroupsCollection().size(), 2u);
    }
  }
}

TEST(FeeEarnerGroups, DeletingTheLastGroupEmptiesTheRates) {
  RatesBill b;
  b.builder.Group("A");
  b.context.messages.answers.push_back(MessageResult::Yes);
  frmFeeEarnerGroups dialog;
  dialog.show();
  EXPECT_EQ(dialog.RatesGrid()->Rows(), 2);
  dialog.GroupsGrid()->SelectRow(1);
  dialog.DeleteFeeEarnerGroup();
  EXPECT_TRUE(b.builder.Bill().FeeEarnerGroupsCollection().empty());
  EXPECT_EQ(dialog.RatesFrame()->Caption(), "Rates");
  EXPECT_EQ(dialog.RatesGrid()->Rows(), 0);
  EXPECT_FALSE(dialog.AddFeeEarnerButton()->Enabled());
  // Nothing is selected now: the commands do nothing.
  dialog.DeleteFeeEarnerGroup();
  dialog.DeleteFeeEarner();
  // Still the one question from the first deletion; the two later commands added nothing.
  EXPECT_EQ(b.context.messages.shown.size(), 1u);
}

TEST(FeeEarnerGroups, GroupEditorStoresNoneAndClearsTheEnhancement) {
  RatesBill b;
  // Both groups share a name, so the editor's suggestions have to merge them into one.
  auto a = b.builder.Group("A", "Partner");
  auto c = b.builder.Group("C", "Partner");
  a->CLSScheduleGroupUniqueID(c->UniqueID());
  a->Enhance(true);
  a->EnhancementRate("15.00");
  frmFeeEarnerGroups dialog;
  dialog.show();
  EXPECT_EQ(dialog.GroupsGrid()->CellText(1, 6), "C");
  WhenShown<frmFeeEarnerGroupEdit>([&](frmFeeEarnerGroupEdit& editor) {
    EXPECT_EQ(editor.NameBox()->SuggestionCount(), 1);  // the same name once
    EXPECT_EQ(editor.CLSScheduleGroupCombo()->SelectedFeeEarnerGroupUniqueID(), c->UniqueID());
    EXPECT_TRUE(editor.EnhancementRateBox()->isEnabled());
    EXPECT_EQ(editor.EnhancementRateBox()->Text(), "15.00");
    // Unticking takes effect inside the editor at once: the rate box is disabled and reset to 0.00
    // before anything is saved.
    editor.EnhanceCheck()->Checked(false);
    EXPECT_FALSE(editor.EnhancementRateBox()->isEnabled());
    EXPECT_EQ(editor.EnhancementRateBox()->Text(), "0.00");
    // Position 0 is the "None" entry, which is stored as an empty unique ID and shown as "None" in
    // the grid.
    editor.CLSScheduleGroupCombo()->List()->SelectPosition(0);
    editor.Save();
  });
  DoubleClick(dialog.GroupsGrid(), 1);
  EXPECT_EQ(a->CLSScheduleGroupUniqueID(), "");
  EXPECT_FALSE(a->Enhance());
  EXPECT_EQ(a->EnhancementRate(), "0.00");
  EXPECT_EQ(dialog.GroupsGrid()->CellText(1, 6), "None");
}

TEST(FeeEarnerGroups, FeeEarnersWithRecordedWorkAreNotDeleted) {
  enum Trace { kZeroCounters, kAttendance, kCall, kCombinedTimeOnly };
  for (Trace trace : {kZeroCounters, kAttendance, kCall, kCombinedTimeOnly}) {
    SCOPED_TRACE(trace);
    RatesBill b;
    auto group = b.builder.Group("A");
    auto party = b.builder.Party(b.part1, "Claimant");
    auto fe = b.builder.FeeEarner("JS", group);
    // The party already has a counter for the new fee earner before any work is recorded. Its mere
    // existence must therefore not count as use; only what it holds does.
    auto counter = party->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
    ASSERT_TRUE(counter);
    if (trace == kAttendance) party->AddAttendance()->FeeEarnerUniqueID(fe->UniqueID());
    if (trace == kCall) counter->Calls(1);
    // Combined time with no calls recorded is enough to block the deletion.
    if (trace == kCombinedTimeOnly) counter->AddBulkCombinedTime("00:12");
    b.context.messages.answers.push_back(MessageResult::Yes);
    frmFeeEarnerGroups dialog;
    dialog.show();
    dialog.FeeEarnersGrid()->SelectRow(1);
    dialog.DeleteFeeEarner();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    if (trace == kZeroCounters) {
      EXPECT_EQ(b.context.messages.shown[0].title, "Delete?");
      EXPECT_TRUE(b.builder.Bill().FeeEarnersCollection().empty());
      // Deleting the fee earner also removes its counter from the party, so no entry is left
      // pointing at a missing fee earner.
      EXPECT_FALSE(party->CommsCounterByFeeEarnerUniqueID(fe->UniqueID()));
    } else {
      EXPECT_EQ(b.context.messages.shown[0].text,
                "This Fee Earner is in use. Please remove all uses of it before deleting");
      EXPECT_EQ(b.builder.Bill().FeeEarnersCollection().size(), 1u);
    }
  }
}

TEST(FeeEarnerGroups, CreatesFeeEarnersForEmptyGroups) {
  RatesBill b;
  frmFeeEarnerGroups dialog;
  dialog.show();
  dialog.CreateFeeEarnersForEmptyGroups();
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "No Empty Groups");
  EXPECT_EQ(b.context.messages.shown[0].text, "No Fee Earners were created");

  // Groups are added straight to the open bill, so the command has to look at the bill when it is
  // called. F has a fee earner and must be left out, which leaves A and B.
  auto a = b.builder.Group("A");
  auto full = b.builder.Group("F");
  b.builder.FeeEarner("X", full);
  auto bGroup = b.builder.Group("B");
  // Used up in order: the first call is refused and must create nothing, the second goes ahead.
  b.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  dialog.CreateFeeEarnersForEmptyGroups();
  EXPECT_EQ(b.context.messages.shown.back().title, "Continue?");
  EXPECT_EQ(b.context.messages.shown.back().text,
            "Fee Earners will be created for the following groups\r\n\r\nA, B\r\n\r\nContinue?");
  EXPECT_EQ(b.builder.Bill().FeeEarnersCollection().size(), 1u);
  dialog.CreateFeeEarnersForEmptyGroups();
  const auto& feeEarners = b.builder.Bill().FeeEarnersCollection();
  ASSERT_EQ(feeEarners.size(), 3u);
  // New fee earners are appended after X in group order, and each takes its group's reference as
  // its own.
  EXPECT_EQ(feeEarners[1]->Reference(), "A");
  EXPECT_EQ(feeEarners[1]->GroupUniqueID(), a->UniqueID());
  EXPECT_EQ(feeEarners[2]->Reference(), "B");
  EXPECT_EQ(feeEarners[2]->GroupUniqueID(), bGroup->UniqueID());
  EXPECT_EQ(dialog.FeeEarnersGrid()->Rows(), 3);
}

TEST(FeeEarnerGroups, RateMenusCopyIntoTheSelectedRateSet) {
  RatesBill b;
  auto group = b.builder.Group("A", "Partner", "100.00");
  group->RateSetByPartUniqueID(b.part2->UniqueID())->HourlyRate("250.00");
  {
    // This dialog is closed before the standard set is added; the one built below starts with the
    // set in place.
    frmFeeEarnerGroups dialog;
    dialog.show();
    const auto entries = dialog.LoadRateSetMenu()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), "No items available");
    EXPECT_FALSE(entries[0]->isEnabled());
  }
  b.StandardSet("Band & Grade", "190.00");
  frmFeeEarnerGroups dialog;
  dialog.show();
  oSGrid* rates = dialog.RatesGrid();
  // Part 1's own rates change nothing.
  rates->SelectRow(1);
  // Entries follow the order of the parts, so this copies part 1 onto itself and the next copies
  // part 2's 250.00.
  dialog.UseRatesFromPartMenu()->actions()[0]->trigger();
  EXPECT_EQ(rates->CellText(1, 3), "100.00");
  dialog.UseRatesFromPartMenu()->actions()[1]->trigger();
  EXPECT_EQ(rates->CellText(1, 3), "250.00");
  const auto standard = dialog.LoadRateSetMenu()->actions();
  ASSERT_EQ(standard.size(), 1);
  // Qt reads a single ampersand in an action's text as a shortcut marker, so it has to be doubled
  // to be displayed.
  EXPECT_EQ(standard[0]->text(), "Band && Grade");
  standard[0]->trigger();
  EXPECT_EQ(RateCells(rates, 1), Texts({"190.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}));
  // Loading went to the selected row only; part 2 keeps its own rate.
  EXPECT_EQ(RateCells(rates, 2)[0], "250.00");
}

TEST(FeeEarnerGroups, RateSetEditorLeavesTheSetUntilSave) {
  RatesBill b;
  b.StandardSet("Band & Grade", "190.00");
  auto group = b.builder.Group("A", "Partner", "100.00");
  const auto set = group->RateSet(1);
  // One pass changes the boxes with Calculate, the other by loading a standard set. Cancel must
  // discard both, so the second pass starts from the same 100.00.
  for (bool load : {false, true}) {
    SCOPED_TRACE(load);
    Editor editor;
    editor.Initialise(set);
    EXPECT_EQ(editor.LoadMenu()->actions()[0]->text(), "Band && Grade");
    // Until the preferences dialog is registered there is nothing to open.
    EXPECT_FALSE(editor.EditRateSetsButton()->Enabled());
    if (load) {
      editor.LoadMenu()->actions()[0]->trigger();
      EXPECT_EQ(editor.RateBox(6)->Text(), "6.00");
    } else {
      editor.Calculate();
      // A twentieth of the hourly 100.00.
      EXPECT_EQ(editor.RateBox(2)->Text(), "5.00");
    }
    editor.Cancel();
    EXPECT_EQ(set->HourlyRate(), "100.00");
    EXPECT_EQ(set->CallsRate(), "0.00");
  }
}

// A preferences dialog that adds a standard rate set while it is open.
struct AddingPreferences : IModalDialog {
  explicit AddingPreferences(RatesBill& b) : b(b) {}
  // Returns as soon as the set is added, playing a user who adds one and closes the window.
  void ShowModal() override { b.StandardSet("Added", "80.00"); }
  void Unload() override {}
  // Held by reference, so the bill must outlive the dialog.
  RatesBill& b;
};

TEST(FeeEarnerGroups, EditRateSetsOpensThePreferencesAndRefreshesLoad) {
  RatesBill b;
  std::vector<int> pages;
  // Registered before the editor is built, because without a registered dialog the edit button is
  // disabled.
  RegisterPreferencesDialog([&](int page) -> std::unique_ptr<IModalDialog> {
    pages.push_back(page);
    return std::make_unique<AddingPreferences>(b);
  });
  auto group = b.builder.Group("A", "Partner", "100.00");
  {
    Editor editor;
    editor.Initialise(group->RateSet(1));
    EXPECT_EQ(editor.LoadMenu()->actions()[0]->text(), "No items available");
    ASSERT_TRUE(editor.EditRateSetsButton()->Enabled());
    editor.EditRateSets();
    EXPECT_EQ(pages, std::vector<int>{4});
    ASSERT_EQ(editor.LoadMenu()->actions().size(), 1);
    // The entries are fetched again after the edit: the added set has replaced the "No items
    // available" entry.
    editor.LoadMenu()->actions()[0]->trigger();
    EXPECT_EQ(editor.RateBox(0)->Text(), "80.00");
    editor.Save();
  }
  // The registration is global and its factory refers to local variables of this test, so it must
  // be cleared before they go out of scope.
  RegisterPreferencesDialog(nullptr);
  EXPECT_EQ(group->RateSet(1)->HourlyRate(), "80.00");
}

}  // namespace
}  // namespace qv
