/*
 * Checks the main window's commands for fee earners, counsel and parts, each driven from its menu
 * item or button through to the dialog it opens. SetUpWindow gives each test its own databases and
 * a new bill, and clears the current bill afterwards. Since the dialogs run inside the command, a
 * test sets a WhenShown() hook first and does its checks in there. The last test only draws a
 * picture, and only on request.
 */
#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/ModalScript.h"
#include "dialogs/frmCounsel.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "dialogs/frmPartEdit.h"
#include "dialogs/frmPartSetup.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::WhenShown;

// The main window on a new bill, with fresh databases.
struct SetUpWindow {
  // Uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a constructor; the steps
  // after it run even if the databases did not open.
  SetUpWindow() {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    EXPECT_TRUE(OpenDatabases());
    window = std::make_unique<frmMain>();
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
  }
  ~SetUpWindow() {
    // The window is destroyed by hand so that it is gone before the bill is cleared; left to the
    // member's own destruction, it would go afterwards.
    window.reset();
    ProgramBill::Current().Clear();
  }
  testing::FakeContext fx;
  testing::TempFolder data, program;
  std::unique_ptr<frmMain> window;
};

TEST(SetUpCommands, FeeEarnersAndCounselOpenFromTheMainWindow) {
  SetUpWindow s;
  frmMain& w = *s.window;
  for (const char* name : {"mnuFeeEarnersAndRates", "mnuCounsel"}) EXPECT_TRUE(w.Action(name)->isEnabled()) << name;
  for (const char* name : {"cmdFeeEarnerGroups", "cmdCounsel"}) EXPECT_TRUE(w.Button(name)->Enabled()) << name;
  EXPECT_EQ(w.Action("mnuFeeEarnersAndRates")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(w.Action("mnuCounsel")->shortcut(), QKeySequence(Qt::Key_F5));
  // The counsel box of the disbursement editors can open the editor.
  EXPECT_TRUE(static_cast<bool>(RegisteredCounselEditor()));

  // Counts the hooks that ran. Without it, a dialog that never opened would skip its checks
  // unnoticed; both opening gives 2.
  int shown = 0;
  WhenShown<frmFeeEarnerGroups>([&](frmFeeEarnerGroups& dialog) {
    ++shown;
    EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Fee Earners / Rates");
    // No group has been added to this bill, and the button for adding a fee earner must be
    // disabled.
    EXPECT_FALSE(dialog.AddFeeEarnerButton()->Enabled());
  });
  w.Action("mnuFeeEarnersAndRates")->trigger();
  WhenShown<frmCounsel>([&](frmCounsel& dialog) {
    ++shown;
    EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Counsel");
  });
  emit w.Button("cmdCounsel")->Click();
  EXPECT_EQ(shown, 2);
}

TEST(SetUpCommands, APartAddedInThePartsListBecomesCurrent) {
  SetUpWindow s;
  frmMain& w = *s.window;
  const auto& bill = CurrentBill();
  ASSERT_EQ(bill->PartsCollection().size(), 1u);
  WhenShown<frmPartSetup>([](frmPartSetup& parts) {
    // The editor's hook has to be in place before the Add click that opens it. Save() ends the
    // editor, and Unload() then closes the list so that the menu command can return.
    WhenShown<frmPartEdit>([](frmPartEdit& editor) { editor.Save(); });
    emit parts.AddButtonControl()->Click();
    parts.Unload();
  });
  w.Action("mnuPartSetup")->trigger();
  ASSERT_EQ(bill->PartsCollection().size(), 2u);
  // The new part is last in the collection, and it must have replaced the first one as current.
  EXPECT_EQ(CurrentPart(), bill->PartsCollection().back());
}

// Saves a picture of the dialog with two groups when QV_SCREENSHOTS names a
// folder.
TEST(SetUpCommands, FeeEarnerGroupsPicture) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  SetUpWindow s;
  testing::BillBuilder builder;
  // Takes the place of the starting bill that SetUpWindow loaded, so the dialog shows the
  // builder's parts and groups.
  CurrentBill() = builder.Shared();
  builder.Part("Pre-issue costs");
  builder.Part("Post-issue costs");
  auto a = builder.Group("A", "Partner", "250.00");
  // Group B refers to group A by its unique ID, so A must be made first.
  builder.Group("B", "Solicitor", "195.00")->CLSScheduleGroupUniqueID(a->UniqueID());
  builder.FeeEarner("JS", a);
  // Declared after s, so the dialog is destroyed before the bill is cleared.
  frmFeeEarnerGroups dialog;
  dialog.show();
  // show() does not wait, so a few rounds of events let the layout and painting settle before the
  // picture is taken.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  dialog.grab().save(folder + "/fee-earner-groups.png");
}

}  // namespace
}  // namespace qv
