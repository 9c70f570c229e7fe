/*
 * Drives the narrative dialog through its own widgets and checks what reaches the bill, the log
 * and the list of messages. Text goes into the box and is read back from the bill with no save
 * step between. A CaseWorkBill comes first in each test, as the dialog takes no bill of its own
 * and works on the current one. The last test runs the dialog modally, so its steps are queued
 * with WhenShown before the modal chain starts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>
#include <QTest>

#include "CaseWorkFixture.h"
#include "ChronologyStandIn.h"
#include "ModalScript.h"
#include "app/mdFileHandling.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "dialogs/frmNarrative.h"
#include "dialogs/mdJumpTo.h"
#include "model/entities/clsPROBill.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

TEST(Narrative, EveryChangeIsInTheBillAtOnce) {
  CaseWorkBill b;
  // Records the untouched bill as the saved one, so that the later change of IsBillModified comes
  // from what the dialog wrote.
  ProgramBill::Current().SavedBillDigest = TextDigest::Of(b.builder.Bill().XMLOutput());
  b.Preferences().NarrativeFontSize(12);
  {
    frmNarrative dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel Pro : Narrative"));
    EXPECT_EQ(b.LogLines("frmNarrative Opened"), 1);
    EXPECT_EQ(dialog.NarrativeBox()->FontSize(), 12);
    // Opening changes nothing.
    EXPECT_FALSE(IsBillModified());
    QTest::keyClicks(dialog.NarrativeBox()->TextBox(), QStringLiteral("A"));
    EXPECT_EQ(b.builder.Bill().Narrative(), "A");
    EXPECT_TRUE(IsBillModified());
    dialog.NarrativeBox()->TextBox()->setPlainText(QStringLiteral("Line one\nLine two"));
    // The text box parts lines with LF alone, while the bill holds CR LF.
    EXPECT_EQ(b.builder.Bill().Narrative(), "Line one\r\nLine two");
    emit dialog.findChild<oCustomButton*>(QStringLiteral("cmdClose"))->Click();
    EXPECT_FALSE(dialog.isVisible());
  }
  // Reopened, the box shows the bill's narrative; clearing it empties it.
  frmNarrative dialog;
  dialog.show();
  EXPECT_EQ(dialog.NarrativeBox()->Text(), QStringLiteral("Line one\r\nLine two"));
  dialog.NarrativeBox()->TextBox()->clear();
  EXPECT_EQ(b.builder.Bill().Narrative(), "");
}

TEST(Narrative, TheSpaceKeyTypesTheReplacements) {
  CaseWorkBill b;
  auto replacement = b.Preferences().AddReplacement();
  replacement->InputText("tcw");
  replacement->OutputText("Telephone call with");
  frmNarrative dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  testing::input::Click(dialog.NarrativeBox()->TextBox());
  // The space after "tcw" sets off the replacement, giving "Telephone call with "; the other words
  // have no entry and stay as typed.
  testing::input::Type(QStringLiteral("tcw the client "));
  EXPECT_EQ(b.builder.Bill().Narrative(), "Telephone call with the client ");
}

TEST(Narrative, ButtonsAskForAFeeEarnerWhileShortcutsJumpAtOnce) {
  CaseWorkBill b;
  // A bill without fee earners.
  testing::BillBuilder bare;
  CurrentBill() = bare.Shared();
  CurrentPart() = bare.Part("Only");
  testing::ChronologyStandIn chronology;
  frmNarrative::Register();

  std::vector<std::string> seen;
  // Declared out here because the inner callback runs after the script has returned: "left"
  // precedes the window title in `seen`.
  QObject guard;
  WhenShown<frmNarrative>([&](frmNarrative& narrative) {
    emit narrative.findChild<oCustomButton*>(QStringLiteral("cmdChronology"))->Click();
    seen.push_back(narrative.isVisible() ? "stayed" : "left");
    // Ctrl+C with the focus in the text box jumps, as the menu entry does.
    narrative.activateWindow();
    // Gives the window up to 100 waits of 10 ms to become active before the shortcut is sent.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &narrative; ++i) QTest::qWait(10);
    narrative.NarrativeBox()->TextBox()->setFocus();
    QTest::keyClick(narrative.NarrativeBox()->TextBox(), Qt::Key_C, Qt::ControlModifier);
    testing::WhenCaseWorkWindowShown(&guard, [&](frmCaseWorkForm& next) {
      seen.push_back(next.windowTitle().toStdString());
      next.Unload();
    });
    seen.push_back(narrative.isVisible() ? "stayed" : "left");
  });
  ShowModalChain(*CaseWorkDialogWindow(CaseWorkDialog::Narrative));
  ReleaseCaseWorkDialogs();
  EXPECT_EQ(seen, (std::vector<std::string>{"stayed", "left", "Quorvel Pro : Chronology"}));
  // Two attempts but one message: the button asked and stayed, the shortcut left without asking.
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "Fee Earner Required");
  EXPECT_NE(b.context.messages.shown[0].text.find("To enter the Chronology section"), std::string::npos);
}

}  // namespace
}  // namespace qv
