/*
 * Drives the dialogs that edit a bill's parties and checks what reaches the model behind them. The
 * tests build a CaseWorkBill, which supplies one party and records messages, fill a dialog's
 * boxes, and call Save or Cancel directly. Results are mostly read back from the party or its
 * counters rather than from the dialog. Where one dialog opens another, the WhenShown script and
 * the message answers must be in place before the signal or key that needs them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "controls/EnhancementPickerRow.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "controls/oPartyEnhancementsBox.h"
#include "controls/oSGrid.h"
#include "controls/oTimeMultiInput.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmParties.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPartyEdit.h"
#include "dialogs/frmPartyList.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROBill.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::Read;
using testing::WhenShown;

// The five schedule ticks as a word, "1" for each enabled one, in the
// order personal, timed letters out, timed telephone, timed, other.
std::string EnabledTicks(const frmPartyEdit& e) {
  std::string out;
  for (oCheckBox* box : {e.PersonalAttendancesCheck(), e.TimedLettersOutCheck(), e.TimedTelephoneAttendancesCheck(),
                         e.TimedAttendancesCheck(), e.OtherAttendancesCheck()})
    out += box->Enabled() ? '1' : '0';
  return out;
}

// Reads the stored flags in the order EnabledTicks uses, so the strings line up: "10011" is
// personal, timed and other.
std::string ScheduleFlags(const clsPROParty& p) {
  std::string out;
  for (bool flag : {p.ScheduleOfPersonalAttendances(), p.ScheduleOfTimedLettersOut(),
                    p.ScheduleOfTimedTelephoneAttendances(), p.ScheduleOfTimedAttendances(),
                    p.ScheduleOfOtherAttendances()})
    out += flag ? '1' : '0';
  return out;
}

// Without separate types the timed and other ticks can change ("00011"); with them, personal,
// letters out, telephone and other can ("11101"). Other is open in both, so the test can tick it
// whatever the setting.
TEST(PartyEdit, TheBillsSettingChoosesWhichScheduleTicksCanChange) {
  struct Case {
    bool separate;
    const char* enabled;
  } cases[] = {{false, "00011"}, {true, "11101"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separate);
    CaseWorkBill b;
    b.builder.Bill().SeparatePartyAttendanceTypes(c.separate);
    // Stored values that a disabled tick keeps.
    b.party->ScheduleOfPersonalAttendances(true);
    // One of these two ticks is disabled in each case: personal when the setting is false, timed
    // when it is true. Both flags must still be set after Save, so a disabled tick has to carry
    // its stored value through.
    b.party->ScheduleOfTimedAttendances(true);
    frmPartyEdit editor;
    editor.Initialise(b.party);
    EXPECT_EQ(EnabledTicks(editor), c.enabled);
    EXPECT_EQ(editor.EnhancementsSwitcher()->PanelCount(), 3);
    EXPECT_EQ(editor.EnhancementsSwitcher()->Panel(2)->Caption(), "Letters In");
    editor.OtherAttendancesCheck()->Checked(true);
    editor.Save();
    EXPECT_EQ(ScheduleFlags(*b.party), "10011");
  }
}

TEST(PartyEdit, ANewPartyWithANameAloneTakesTheDefaults) {
  CaseWorkBill b;
  frmPartyEdit editor;
  // Null means a new party. No part is passed in, so the editor has to find b.part itself and the
  // saved party must end up there.
  editor.Initialise(nullptr);
  // Two spaces count as a name: the required check looks for an empty text, and the name is stored
  // untrimmed.
  editor.NameBox()->Text("  ");
  editor.Save();
  ASSERT_EQ(b.part->PartiesCollection().size(), 2u);
  const clsPROParty& p = *b.part->Party(2);
  EXPECT_EQ(p.Name(), "  ");
  EXPECT_EQ(p.OtherAttendancesHeader(), "Other Attendances");
  EXPECT_EQ(ScheduleFlags(p), "00000");
  EXPECT_FALSE(p.EnhanceIPCalls());
  EXPECT_EQ(p.IPCallsEnhancementUniqueID(), "");
  EXPECT_EQ(p.CommsCountersCollection().size(), 2u);
  EXPECT_FALSE(editor.isVisible());
}

TEST(PartyEdit, AnEmptyNameOrHeaderIsRefusedAndCancelWritesNothing) {
  struct Case {
    const char* name;
    const char* header;
  } cases[] = {{"", "Other Attendances"}, {"Expert", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseWorkBill b;
    frmPartyEdit editor;
    editor.Initialise(b.party);
    // Shown so that isVisible can tell a refused save, which leaves the editor open, from one that
    // closed it.
    editor.show();
    editor.NameBox()->Text(c.name);
    editor.OtherAttendancesHeaderBox()->Text(c.header);
    editor.Save();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
    EXPECT_TRUE(editor.isVisible());
    editor.Cancel();
    // In the second case "Expert" was a valid name, yet it must not have been written when the
    // header beside it was refused.
    EXPECT_EQ(b.party->Name(), "Claimant");
    EXPECT_EQ(b.party->OtherAttendancesHeader(), "Other Attendances");
    EXPECT_EQ(b.part->PartiesCollection().size(), 1u);
  }
}

TEST(PartyEdit, EnhancementsRoundTripAndAClearedTickDropsItsLink) {
  CaseWorkBill b;
  b.party->EnhanceIPCalls(true);
  b.party->IPCallsEnhancementUniqueID(b.enh1->UniqueID());
  b.party->EnhanceCLSScheduleLettersOut(true);
  b.party->CLSScheduleLettersOutEnhancementUniqueID(b.enh2->UniqueID());
  frmPartyEdit editor;
  editor.Initialise(b.party);
  EXPECT_TRUE(editor.CallsEnhancements()->IncludeInIPEnhancements());
  EXPECT_EQ(editor.CallsEnhancements()->IPEnhancementUniqueID(), b.enh1->UniqueID());
  EXPECT_EQ(editor.LettersOutEnhancements()->CLSScheduleEnhancementUniqueID(), b.enh2->UniqueID());
  EXPECT_FALSE(editor.LettersInEnhancements()->IncludeInIPEnhancements());
  // Clears just the calls' IP tick. Save must then blank the stored enhancement ID along with the
  // flag, so no link stays behind a cleared tick, while the letters-out link is left alone.
  editor.CallsEnhancements()->IPRow()->Check()->Checked(false);
  editor.Save();
  EXPECT_FALSE(b.party->EnhanceIPCalls());
  EXPECT_EQ(b.party->IPCallsEnhancementUniqueID(), "");
  EXPECT_TRUE(b.party->EnhanceCLSScheduleLettersOut());
  EXPECT_EQ(b.party->CLSScheduleLettersOutEnhancementUniqueID(), b.enh2->UniqueID());
}

// One window class serves both lists; the kind given to the constructor decides the captions, the
// log line and which editor Add opens.
TEST(PartyLists, CaptionsColumnsAndTheirEditors) {
  struct Case {
    frmPartyList::Kind kind;
    const char* title;
    const char* frame;
  } cases[] = {{frmPartyList::Kind::Attendances, "Quorvel Pro : Attendances", "Attendances on Claimant"},
               {frmPartyList::Kind::Disbursements, "Quorvel Pro : Disbursements", "Disbursements on Claimant"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CaseWorkBill b;
    frmPartyList list(c.kind);
    list.Initialise(b.party);
    EXPECT_EQ(list.windowTitle(), c.title);
    EXPECT_EQ(list.GeneralFrame()->Caption(), c.frame);
    EXPECT_EQ(list.MenuBar(), nullptr);
    if (c.kind == frmPartyList::Kind::Attendances) {
      // Registered before cmdAdd is clicked, because the editor appears during that click. Cancel
      // closes it and lets the click finish.
      WhenShown<frmTimedWorkEdit>([](frmTimedWorkEdit& e) {
        EXPECT_EQ(e.EditorKind(), frmTimedWorkEdit::Kind::PartyAttendance);
        e.Cancel();
      });
    } else {
      WhenShown<frmDisbursementEdit>([](frmDisbursementEdit& e) {
        EXPECT_EQ(e.objectName(), "frmPartyDisbursementEdit");
        e.Cancel();
      });
    }
    emit list.findChild<oCustomButton*>(QStringLiteral("cmdAdd"))->Click();
    EXPECT_EQ(list.Grid()->Rows(), 0);
    EXPECT_EQ(b.LogLines(c.kind == frmPartyList::Kind::Attendances ? "frmPartyAttendances Opened"
                                                                    : "frmPartyDisbursements Opened"),
              1);
  }
}

TEST(PartyLists, AttendancesAreListedByDate) {
  CaseWorkBill b;
  for (const char* date : {"02/03/2010", "01/03/2010"}) {
    auto a = b.party->AddAttendance();
    a->FeeEarnerUniqueID(b.fe1->UniqueID());
    a->dDate(date);
    a->Description(std::string("on ") + date);
    a->TTime("00:06");
  }
  // Attendance(2) is the one dated 01/03/2010, which the grid shows in row 1 because it sorts by
  // date.
  b.party->Attendance(2)->Notes("Called back");
  frmPartyList list(frmPartyList::Kind::Attendances);
  list.Initialise(b.party);
  oSGrid& grid = *list.Grid();
  ASSERT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.CellText(1, 1), "JS");
  EXPECT_EQ(grid.CellText(1, 2), "01/03/2010");
  EXPECT_EQ(grid.CellText(2, 2), "02/03/2010");
  EXPECT_EQ(grid.CellText(1, 4), "on 01/03/2010");
  EXPECT_EQ(grid.CellText(1, 6), "00:06");
  EXPECT_TRUE(grid.CellIsSymbol(1, 7));
  // Row 1 has notes and row 2 has none, so the symbols in column 7 must differ.
  EXPECT_NE(grid.CellText(1, 7), grid.CellText(2, 7));
}

TEST(PartyLists, DeletingTheOnlyDisbursementLeavesTheCellAtNought) {
  CaseWorkBill b;
  auto d = b.party->AddDisbursement();
  d->Description("Fee");
  d->Amount("100.00");
  d->VAT("20.00");
  frmParties parties;
  parties.show();
  // The cell includes VAT: 100.00 + 20.00. The list opened from it shows the bare amount, 100.00,
  // in its column 2.
  EXPECT_EQ(parties.PartiesGrid()->CellText(1, 7), "120.00");
  WhenShown<frmPartyList>([&](frmPartyList& list) {
    EXPECT_EQ(list.GeneralFrame()->Caption(), "Disbursements on Claimant");
    // ASSERT_EQ returns from the lambda alone, so the checks after the double-click still run if
    // this one fails.
    ASSERT_EQ(list.Grid()->Rows(), 1);
    EXPECT_EQ(list.Grid()->CellText(1, 2), "100.00");
    list.Grid()->SelectRow(1);
    b.context.messages.answers = {MessageResult::Yes};
    QTest::keyClick(list.Grid()->Grid(), Qt::Key_Delete);
    EXPECT_EQ(b.context.messages.shown.back().text, "Are you sure you wish to delete this Disbursement?");
    EXPECT_EQ(list.Grid()->Rows(), 0);
  });
  emit parties.PartiesGrid()->DoubleClick(1, 7, 1);
  EXPECT_TRUE(b.party->DisbursementsCollection().empty());
  // The parties grid must be brought up to date after the deletion in the list, and no
  // disbursements read "0.00", not blank.
  EXPECT_EQ(parties.PartiesGrid()->CellText(1, 7), "0.00");
}

// Outer spaces, thousands commas and a zero fraction are accepted, and an empty box means 0: "
// 1,234 " is stored as 1234 and "12.0" as 12. The highest count is 2147483647; one more is
// refused, as are "-3", "2.5" and "1e12".
TEST(PartyCorrespondences, SaveTakesOnlyWholeCounts) {
  // A typed count in one box; "" is refused (nothing written, the box pale
  // pink and focused).
  struct Case {
    const char* typed;
    const char* stored;  ///< calls after Save; "" refused
  } cases[] = {{"12", "12"}, {" 1,234 ", "1234"}, {"", "0"},           {"12.0", "12"}, {"2147483647", "2147483647"},
               {"-3", ""},   {"2.5", ""},         {"1e12", ""},        {"abc", ""},    {"2147483648", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CaseWorkBill b;
    auto counter = b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID());
    counter->Calls(5);
    counter->LettersIn(6);
    counter->LettersOut(7);
    frmPartyCorrespondences editor;
    editor.Initialise(counter, frmPartyCorrespondences::kLettersOut);
    editor.show();
    // The window must be active, or QApplication::focusWidget would not report its box as focused.
    testing::input::Activate(&editor);
    testing::input::ClickAndType(editor.LettersInBox()->TextBox(), QString::fromLatin1(c.typed));
    editor.Save();
    // An empty expected value means refusal; an empty typed value does not, as it is saved as 0.
    const bool refused = std::string(c.stored).empty();
    EXPECT_EQ(editor.isVisible(), refused);
    EXPECT_EQ(Read(*counter, "LettersIn"), refused ? "6" : c.stored);
    EXPECT_EQ(Read(*counter, "Calls"), "5");
    if (refused) {
      EXPECT_EQ(editor.LettersInBox()->TextBox()->palette().color(QPalette::Base).rgb(), colours::kRefused);
      EXPECT_EQ(QApplication::focusWidget(), editor.LettersInBox()->TextBox());
      ASSERT_EQ(b.context.messages.shown.size(), 1u);
      EXPECT_EQ(b.context.messages.shown[0].title, "Invalid Entry");
      EXPECT_EQ(b.context.messages.shown[0].text,
                "The value entered for Letters In cannot be used.\r\n\r\n"
                "Please enter a whole number from 0 to 2,147,483,647.");
      editor.Cancel();
      EXPECT_EQ(Read(*counter, "LettersIn"), "6");
    }
  }
}

TEST(PartyCorrespondences, TheChosenBoxTakesTheFocus) {
  CaseWorkBill b;
  auto counter = b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID());
  // The focus numbers start at 1, in the order calls, letters in, letters out, so 3 picks
  // boxes[2].
  for (int focus : {1, 2, 3}) {
    frmPartyCorrespondences editor;
    editor.Initialise(counter, focus);
    editor.show();
    editor.activateWindow();
    // Lets the activation take effect; focusWidget is null while no window of the program has the
    // focus.
    QApplication::processEvents();
    oIntegerBox* boxes[] = {editor.CallsBox(), editor.LettersInBox(), editor.LettersOutBox()};
    EXPECT_EQ(QApplication::focusWidget(), boxes[focus - 1]->TextBox()) << focus;
  }
  EXPECT_GE(b.LogLines("frmPartyCorrespondences Opened"), 3);
}

// The times are one comma-separated text. Deleting them all empties the box's own copy; the
// counter keeps its text until Save.
TEST(PartyCombinedTime, SaveWritesTheListAndCancelNothing) {
  CaseWorkBill b;
  auto counter = b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID());
  counter->CombinedTime("00:30,01:15");
  {
    frmPartyCombinedTime editor;
    editor.Initialise(counter);
    EXPECT_EQ(editor.Times()->Times(), "00:30,01:15");
    b.context.messages.answers = {MessageResult::Yes};
    emit editor.Times()->DeleteAllButton()->Click();
    EXPECT_EQ(editor.Times()->Times(), "");
    editor.Cancel();
    EXPECT_EQ(counter->CombinedTime(), "00:30,01:15");
  }
  frmPartyCombinedTime editor;
  editor.Initialise(counter);
  b.context.messages.answers = {MessageResult::Yes};
  emit editor.Times()->DeleteAllButton()->Click();
  editor.Save();
  EXPECT_EQ(counter->CombinedTime(), "");
  EXPECT_EQ(b.party->CombinedTimeReadout(b.fe1->UniqueID()), "00:00");
}

}  // namespace
}  // namespace qv
