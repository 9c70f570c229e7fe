// The main window's commands of the part's documents, other work and other
// disbursements and of the bill's narrative.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QTableView>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/PreviewController.h"
#include "app/preview/mdAttachPreview.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "dialogs/ChronologyStandIn.h"
#include "dialogs/ModalScript.h"
#include "dialogs/frmDocuments.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::WhenCaseWorkWindowShown;
using testing::WhenShown;

// The main window on a new bill, with its preview.
class PartWorkCommands : public ::testing::Test {
 protected:
  // Runs before each test. If OpenDatabases() fails, the ASSERT leaves SetUp() early and gtest
  // skips the test body but still calls TearDown(), which copes because resetting an empty window
  // pointer does nothing. The context's folders are set first, so that the databases are opened
  // with the temporary folders already in place.
  void SetUp() override {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    ASSERT_TRUE(OpenDatabases());
    window = std::make_unique<frmMain>();
    preview = &CreatePreview(*window);
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
  }
  void TearDown() override {
    // The window goes before the current bill is cleared, so it never stands on a cleared bill.
    // The fake context and the folders are members, so they are still there while it is destroyed.
    window.reset();
    ProgramBill::Current().Clear();
  }
  // Gives the current bill one fee earner, "JS", in group "A". The two are tied by the group's
  // unique ID rather than by a pointer, so the group has to exist first.
  void AddFeeEarner() {
    auto group = CurrentBill()->AddFeeEarnerGroup();
    group->Reference("A");
    auto feeEarner = CurrentBill()->AddFeeEarner();
    feeEarner->Reference("JS");
    feeEarner->GroupUniqueID(group->UniqueID());
  }
  // Looks for a cell whose whole text equals the one given; a cell that merely contains it does
  // not count. Only the model's top-level rows are read, by their display text.
  bool PreviewShows(const QString& text) const {
    const QAbstractItemModel* model = preview->View()->model();
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c)
        if (model->data(model->index(r, c)).toString() == text) return true;
    return false;
  }

  // Members are destroyed in reverse order, so the fake context, declared first, outlasts the
  // folders and the window.
  testing::FakeContext fx;
  testing::TempFolder data, program;
  std::unique_ptr<frmMain> window;
  // Points to the controller that CreatePreview() returned in SetUp(); the fixture does not delete
  // it.
  PreviewController* preview = nullptr;
  QObject guard;
};

// Goes through the four commands twice. The first pass triggers the menu items on a bill without a
// fee earner, where "Documents" and "Other Work" must be stopped by a message and the other two
// must open. The second pass adds a fee earner and clicks the buttons, and then all four must
// open.
TEST_F(PartWorkCommands, OpenFromTheirItemsAndButtonsBehindTheFeeEarnerCheck) {
  struct Case {
    const char* item;
    const char* button;
    Qt::Key key;
    const char* title;
    const char* section;  // "" when opened without the fee-earner check
  } cases[] = {
      {"mnuDocuments", "cmdDocuments", Qt::Key_F8, "Quorvel Pro : Documents", "Documents"},
      {"mnuOtherDibs", "cmdDisbursements", Qt::Key_F9, "Quorvel Pro : Other Disbursements", ""},
      {"mnuOtherWork", "cmdOtherWork", Qt::Key_F11, "Quorvel Pro : Other Work", "Other Work"},
      {"mnuNarrative", "cmdNarrative", Qt::Key_F3, "Quorvel Pro : Narrative", ""},
  };
  frmMain& w = *window;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = w.Action(QString::fromLatin1(c.item));
    oCustomButton* button = w.Button(QString::fromLatin1(c.button));
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(button->Enabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(c.key));
    // Messages pile up in the shared context, so they are cleared for each case; otherwise the
    // count of one expected for "Other Work" would include the message from "Documents".
    fx.messages.shown.clear();
    std::vector<std::string> opened;
    // True when the section's first character is not the terminator: "Documents" gives true, ""
    // gives false. Only the unchecked commands get a window hook, since only they should open a
    // window in this pass.
    const bool checked = *c.section != '\0';
    // A new bill has no fee earner.
    if (!checked)
      WhenCaseWorkWindowShown(&guard, [&](frmCaseWorkForm& f) { opened.push_back(f.windowTitle().toStdString()); });
    item->trigger();
    if (checked) {
      ASSERT_EQ(fx.messages.shown.size(), 1u);
      EXPECT_EQ(fx.messages.shown[0].title, "Fee Earner Required");
      // rfind() with position 0 can match only at the start, so this tests a prefix: it gives 0
      // for a text beginning "To enter the Documents section" and npos for anything else. The rest
      // of the message is left free.
      EXPECT_EQ(fx.messages.shown[0].text.rfind("To enter the " + std::string(c.section) + " section", 0), 0u);
    } else {
      EXPECT_TRUE(fx.messages.shown.empty());
    }
    // mnuDocuments expects an empty list here, while mnuNarrative expects exactly one title,
    // "Quorvel Pro : Narrative".
    EXPECT_EQ(opened, checked ? std::vector<std::string>{} : std::vector<std::string>{c.title});
  }

  AddFeeEarner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::string opened;
    // The hook is set before the click, because the title is compared as soon as Click() returns.
    WhenCaseWorkWindowShown(&guard, [&](frmCaseWorkForm& f) { opened = f.windowTitle().toStdString(); });
    emit w.Button(QString::fromLatin1(c.button))->Click();
    EXPECT_EQ(opened, c.title);
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each hook is set inside the window that leads to the next one, just before the click that opens
// it. The titles gathered in steps therefore prove the order as well as the windows: the document
// list, its item editor, then the chronology.
TEST_F(PartWorkCommands, DocumentsAddsThroughItsEditorAndJumpsToTheChronology) {
  AddFeeEarner();
  testing::ChronologyStandIn chronology;
  std::vector<std::string> steps;
  WhenShown<frmDocuments>([&](frmDocuments& documents) {
    steps.push_back(documents.windowTitle().toStdString());
    WhenShown<frmTimedWorkEdit>([&](frmTimedWorkEdit& editor) {
      steps.push_back(editor.windowTitle().toStdString());
      // Cancelling the editor is what lets the test expect, at its end, that the part still has no
      // documents.
      editor.Cancel();
    });
    emit documents.findChild<oCustomButton*>(QStringLiteral("cmdAdd"))->Click();
    WhenCaseWorkWindowShown(&guard, [&](frmCaseWorkForm& next) {
      // The suffix is added only if the document list is still visible when the chronology
      // appears. The expected title has no suffix, so the list must be hidden by then.
      steps.push_back(next.windowTitle().toStdString() + (documents.isVisible() ? " over Documents" : ""));
      next.Unload();
    });
    emit documents.findChild<oCustomButton*>(QStringLiteral("cmdChronology"))->Click();
  });
  window->Action(QStringLiteral("mnuDocuments"))->trigger();
  // Closing the chronology ends the chain: the main window is back.
  EXPECT_EQ(steps, (std::vector<std::string>{"Quorvel Pro : Documents", "Quorvel Pro : Document Item",
                                             "Quorvel Pro : Chronology"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Opening the editor and cancelling it must leave no half-made item in the part.
  EXPECT_TRUE(CurrentPart()->DocumentsItemsCollection().empty());
}

// Checks the values the dialog starts with on a new bill, then changes the assessment line and
// follows it into the bill's preview.
TEST_F(PartWorkCommands, OtherWorkOnANewBillAndItsCostsOfAssessmentLine) {
  AddFeeEarner();
  WhenShown<frmOtherWork>([](frmOtherWork& d) {
    EXPECT_EQ(d.ApprovedBudgetBox()->Text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.BudgetDraftingBox()->Text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.BudgetProcessBox()->Text(), QStringLiteral("0.00"));
    EXPECT_FALSE(d.CostsOfAssessmentCheck()->Checked());
    EXPECT_EQ(d.CostsOfAssessmentTextBox()->Text(), QStringLiteral("Costs of Assessment"));
    d.CostsOfAssessmentCheck()->Checked(true);
    // The wording differs from the default "Costs of Assessment", so finding it in the preview
    // proves that the edit was kept and not just the default shown.
    d.CostsOfAssessmentTextBox()->Text(QStringLiteral("Costs of the detailed assessment"));
    emit d.findChild<oCustomButton*>(QStringLiteral("cmdClose"))->Click();
  });
  window->Action(QStringLiteral("mnuOtherWork"))->trigger();
  // The preview is asked for after the dialog has closed, so that its rows are built from the
  // edited text.
  window->Action(QStringLiteral("mnuPreviewBill"))->trigger();
  EXPECT_TRUE(PreviewShows(QStringLiteral("Costs of the detailed assessment")));
}

}  // namespace
}  // namespace qv
