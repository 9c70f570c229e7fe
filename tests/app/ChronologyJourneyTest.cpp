// The main road of a new user: a new bill, its fee earner and rate, a
// chronology step with an attendance, and the bill's totals.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/mdAttachPreview.h"
#include "controls/PickerList.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFooterBar.h"
#include "controls/oHeaderBar.h"
#include "controls/oSGrid.h"
#include "controls/oTimeBox.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/ModalScript.h"
#include "dialogs/frmChronology.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/frmFeeEarnerEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROBill.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::WhenShown;
using Panel = frmChronologyStepEdit::Panel;

// Drives the real main window and its dialogs from start to finish, each stage building on the
// bill left by the one before. Dialog scripts are registered with WhenShown before the call that
// opens the dialog, and nested ones from inside the outer script, so their order matters.
TEST(ChronologyJourney, FromANewBillToItsTotals) {
  testing::FakeContext fx;
  testing::TempFolder data, program;
  fx.context.DataFolder = data.Path();
  fx.context.ProgramFolder = program.Path();
  // The folders are set first so that the databases are opened against this test's own temporary
  // folders; nothing later makes sense if this fails.
  ASSERT_TRUE(OpenDatabases());
  auto window = std::make_unique<frmMain>();
  CreatePreview(*window);
  window->InstallFileCommandHooks();
  window->LoadStartingBill({});
  frmMain& w = *window;
  // Drops whatever start-up reported, so that the counts below cover only what the test provokes.
  fx.messages.shown.clear();

  // Without a fee earner the chronology stays shut.
  QAction* chronology = w.Action("mnuChronology");
  EXPECT_EQ(chronology->shortcut(), QKeySequence(Qt::Key_F6));
  chronology->trigger();
  ASSERT_EQ(fx.messages.shown.size(), 1u);
  EXPECT_EQ(fx.messages.shown[0].title, "Fee Earner Required");
  // Cleared again because the checks after the rates dialog and in the attendance editor count
  // from zero.
  fx.messages.shown.clear();

  // A group, fee earner AB, and an hourly rate of 175.00 for Part 1.
  EXPECT_EQ(w.Action("mnuFeeEarnersAndRates")->shortcut(), QKeySequence(Qt::Key_F4));
  WhenShown<frmFeeEarnerGroups>([](frmFeeEarnerGroups& groups) {
    EXPECT_EQ(groups.windowTitle(), "Quorvel Pro : Fee Earners / Rates");
    WhenShown<frmFeeEarnerGroupEdit>([](frmFeeEarnerGroupEdit& editor) {
      editor.ReferenceBox()->Text(QStringLiteral("A"));
      editor.NameBox()->Text(QStringLiteral("Partner"));
      editor.Save();
    });
    groups.AddFeeEarnerGroup();
    WhenShown<frmFeeEarnerEdit>([](frmFeeEarnerEdit& editor) {
      editor.ReferenceBox()->Text(QStringLiteral("AB"));
      editor.Save();
    });
    groups.AddFeeEarner();
    oSGrid* rates = groups.RatesGrid();
    // An ASSERT inside a lambda leaves only that lambda; the test itself carries on after the
    // dialog and can then fail in later steps as well.
    ASSERT_EQ(rates->CellText(1, 2), "Part 1");
    WhenShown<frmFeeEarnerGroupRateSetEdit>([](frmFeeEarnerGroupRateSetEdit& editor) {
      editor.RateBox(0)->Text(QStringLiteral("175.00"));
      editor.Save();
    });
    rates->SelectRow(1);
    // Emits the grid's signal directly in place of a mouse double-click, passing the row's item
    // data as the grid would. This opens the rate editor scripted just above.
    emit rates->DoubleClick(1, 1, rates->RowItemData(1));
  });
  w.Action("mnuFeeEarnersAndRates")->trigger();
  // Shows that the group, the fee earner and the rate were all accepted without a message.
  EXPECT_TRUE(fx.messages.shown.empty());

  const QString year = QString::number(QDate::currentDate().year());
  WhenShown<frmChronology>([&](frmChronology& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Chronology");
    WhenShown<frmChronologyStepEdit>([&](frmChronologyStepEdit& step) {
      EXPECT_EQ(step.windowTitle(), "Quorvel Pro : Chronology Step");
      step.DateBox()->Text(QStringLiteral("5.3"));
      // The date box completes "5.3" to day 5, month 3 of the current year, which is why the
      // expected text is built from today's date.
      EXPECT_EQ(step.DateBox()->Text(), "05/03/" + year);
      WhenShown<frmTimedWorkEdit>([&](frmTimedWorkEdit& attendance) {
        EXPECT_EQ(attendance.windowTitle(), "Quorvel Pro : Attendance");
        // The only fee earner is already selected, so the script never picks one.
        EXPECT_EQ(attendance.FeeEarnerPicker()->List()->currentText(), "F1 - AB");
        // Saved on purpose with the description and time not yet filled in: exactly one message is
        // expected, and the same editor stays open to be completed and saved again below.
        attendance.Save();
        ASSERT_EQ(fx.messages.shown.size(), 1u);
        EXPECT_EQ(fx.messages.shown[0].title, "Required Fields");
        EXPECT_EQ(fx.messages.shown[0].text, "Please complete all fields marked with a *");
        attendance.DescriptionBox()->Text(QStringLiteral("Attending the client"));
        attendance.TimeBox()->Text(QStringLiteral("1.5"));
        // Formats the typed text at once, without the box having to lose focus: 1.5 hours becomes
        // 01:30.
        attendance.TimeBox()->ForceFormat();
        EXPECT_EQ(attendance.TimeBox()->Text(), "01:30");
        attendance.Save();
      });
      // Opens the attendance editor scripted above; the grid is read only after it has been saved.
      step.List(Panel::Attendances)->Add();
      oSGrid* attendances = step.Grid(Panel::Attendances);
      ASSERT_EQ(attendances->Rows(), 1);
      EXPECT_EQ(attendances->CellText(1, 1), "AB");
      EXPECT_EQ(attendances->CellText(1, 2), "Attending the client");
      EXPECT_EQ(attendances->CellText(1, 3), "01:30");
      EXPECT_TRUE(attendances->CellIsSymbol(1, 4));
      EXPECT_EQ(attendances->CellText(1, 4), QString(QChar(0x2718)));  // a cross: no notes
      step.Save();
    });
    emit dialog.findChild<oCustomButton*>(QStringLiteral("cmdAdd"))->Click();
    oSGrid* grid = dialog.ChronologyGrid();
    ASSERT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->CellText(1, 1), "05/03/" + year);
    // One cell holds both the description and the time, separated by a carriage return and line
    // feed.
    EXPECT_EQ(grid->CellText(1, 5), "Attending the client\r\n01:30");
    emit dialog.findChild<oCustomButton*>(QStringLiteral("cmdClose"))->Click();
  });
  // Runs the whole nested script; the same action was refused earlier, when there was no fee
  // earner.
  chronology->trigger();
  // The bill has been changed but not saved at this point, and the caption is expected to end in
  // an asterisk.
  EXPECT_EQ(w.Header()->SubCaption(), "New RE1 File*");

  QAction* bill = w.Action("mnuPreviewBill");
  EXPECT_EQ(bill->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
  bill->trigger();
  // 1.5 hours at 175.00 is 262.50. The total is 45.94 higher, which is 17.5% of 262.50 (45.9375)
  // rounded to the penny.
  EXPECT_EQ(w.Footer()->AdditionalInfoLabel()->text(),
            QStringLiteral("Bill - PC: \u00A3262.50 | CF: \u00A30.00 | D: \u00A30.00 | Total: \u00A3308.44"));

  // The window goes first, while the current bill still exists, and the bill is then cleared so
  // that it does not carry over into another test. The reference w is dead from here on.
  window.reset();
  ProgramBill::Current().Clear();
}

}  // namespace
}  // namespace qv
