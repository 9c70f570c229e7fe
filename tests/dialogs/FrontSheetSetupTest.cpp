/*
 * Tests the front and back sheet dialog by adding, editing, copying, moving and deleting sheet
 * lines and checking the bill behind them. The fixture shows one dialog on a new bill; grid
 * signals and menu actions drive it, and WithModal handles the editors it opens. Lines live in the
 * bill, so text written there directly needs a Redraw before the grid is compared or selected
 * from. The court, header and claim number boxes work differently: they are filled on show and
 * written back on Close.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCasePartyEdit.h"
#include "dialogs/frmFrontBackSheetItemEdit.h"
#include "dialogs/frmFrontSheetSetup.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "preview/mdExportPreviewCertificates.h"
#include "preview/mdExportPreviewSheets.h"

namespace qv {
namespace {

using Sheet = frmFrontSheetSetup::Sheet;

/// An open new bill and the dialog shown on it.
struct SheetsFixture : ::testing::Test {
  // The dialog is a member and is constructed before this body runs, so the bill set here is
  // picked up by show, which has to come last.
  SheetsFixture() {
    context.context.DataFolder = folder.Path();
    context.log = true;
    CurrentBill() = builder.Shared();
    dialog.show();
  }
  clsPROBill& Bill() { return builder.Bill(); }

  /// Runs `step` on the modal window that `open` shows, then returns what
  /// `open` returned to; `shown` says whether a window was shown at all.
  template <class Window>
  bool WithModal(const std::function<void()>& open, const std::function<void(Window&)>& step) {
    bool shown = false;
    // Queued before open() is called, because open() blocks while the window is up and the timer
    // can only fire inside that window's event loop.
    QTimer::singleShot(0, [&] {
      // Gives null when no modal window is up or when it is of another class; the step is then
      // skipped and the result stays false.
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (!window) return;
      shown = true;
      step(*window);
    });
    open();
    // A timer that found nothing must not outlive this call.
    QApplication::processEvents();
    return shown;
  }

  /// Each row of a grid as "Type|Text".
  static std::string Rows(const oSGrid* grid) {
    std::string out;
    // Grid rows count from 1, and column 1 holds the type, column 2 the text.
    for (long r = 1; r <= grid->Rows(); ++r)
      out += grid->CellText(r, 1).toStdString() + "|" + grid->CellText(r, 2).toStdString() + "\n";
    return out;
  }

  // Replaces the selection with the given rows, which may have gaps between them. Callers count
  // from 1 as the grid does, while the model counts from 0, hence the subtraction.
  static void Select(oSGrid* grid, const std::vector<int>& rows) {
    auto* sm = grid->Grid()->selectionModel();
    sm->clear();
    for (int row : rows)
      sm->select(grid->Grid()->model()->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // The dialog is declared last and so destroyed first, while the services and the bill still
  // exist.
  testing::FakeContext context;
  testing::TempFolder folder;
  testing::BillBuilder builder;
  frmFrontSheetSetup dialog;
};

// Stored as the text of a new Text line until the user edits it. The editor must open with an
// empty box instead of showing this prompt.
constexpr const char* kPlaceholder = "Double-click here to edit this item's text...";

TEST_F(SheetsFixture, OpensOnCasePartiesAndATextLineNeedsItsText) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel Pro : Front / Back Sheet Setup"));
  EXPECT_EQ(dialog.SheetSwitcher()->CurrentPanel(), 1);
  dialog.AddItem(Sheet::BackSheet, QStringLiteral("Spacer"));
  dialog.AddItem(Sheet::BackSheet, QStringLiteral("Text"));
  oSGrid* grid = dialog.SheetGrid(Sheet::BackSheet);
  EXPECT_EQ(Rows(grid), "Spacer|\nText|" + std::string(kPlaceholder) + "\n");
  grid->SelectRow(2);
  const bool shown = WithModal<frmFrontBackSheetItemEdit>(
      [&] { emit grid->DoubleClick(2, 1, grid->SelectedItemData()); },
      [&](frmFrontBackSheetItemEdit& editor) {
        EXPECT_EQ(editor.TextBox()->Text(), QString());
        // Refused because the text is empty. The editor stays open, so Cancel has to close it, and
        // the line keeps its prompt.
        editor.Save();
        ASSERT_EQ(context.messages.shown.size(), 1u);
        EXPECT_EQ(context.messages.shown[0].title, "Required Fields");
        editor.Cancel();
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Bill().BackSheetItem(2)->Text(), kPlaceholder);
  // With QV_SCREENSHOT_DIR set, a picture of the dialog on the back sheet.
  if (const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !folder.isEmpty()) {
    dialog.SheetSwitcher()->SwitchTo(4);
    // Advances the panel change by hand so the picture does not catch it half open; the limit of
    // 200 ticks guarantees an end.
    for (int i = 0; i < 200 && dialog.SheetSwitcher()->Opening(); ++i) dialog.SheetSwitcher()->Tick();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    dialog.grab().save(folder + QStringLiteral("/front-back-sheets.png"));
  }
}

TEST_F(SheetsFixture, OnlyTextLinesOpenAnEditor) {
  for (const char* type : {"Parties", "VAT Details", "Solicitor Details", "Spacer"})
    dialog.AddItem(Sheet::FrontSheet, QString::fromLatin1(type));
  oSGrid* grid = dialog.SheetGrid(Sheet::FrontSheet);
  for (long row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    grid->SelectRow(row);
    // QWidget matches whatever modal window might appear. Hiding it lets the test go on and fail
    // on the result instead of blocking.
    EXPECT_FALSE(WithModal<QWidget>([&] { emit grid->DoubleClick(row, 1, grid->SelectedItemData()); },
                                    [](QWidget& window) { window.hide(); }));
  }
  // No row selected: nothing at all.
  grid->Grid()->selectionModel()->clear();
  emit grid->DeletePressed();
  EXPECT_TRUE(context.messages.shown.empty());
}

TEST_F(SheetsFixture, APartiesLineListsTheCasePartiesInOrder) {
  // Added while the bill has no case parties, so its text starts empty and has to be rebuilt as
  // parties are saved.
  dialog.AddItem(Sheet::FrontSheet, QStringLiteral("Parties"));
  EXPECT_EQ(Bill().FrontSheetItem(1)->Text(), "");
  for (const auto& [name, category] : {std::pair{"Smith", "Claimant"}, std::pair{"Jones", "Defendant"}}) {
    WithModal<frmCasePartyEdit>([&] { dialog.CaseParties()->Add(); },
                                [&](frmCasePartyEdit& editor) {
                                  editor.NameBox()->Text(QString::fromLatin1(name));
                                  editor.CategoryBox()->Text(QString::fromLatin1(category));
                                  editor.Save();
                                });
  }
  EXPECT_EQ(Bill().FrontSheetItem(1)->Text(), "Smith - Claimant\r\nand\r\nJones - Defendant");
  // The joined text has three lines, so the cell must keep two line breaks.
  EXPECT_EQ(dialog.SheetGrid(Sheet::FrontSheet)->CellText(1, 2).count(QChar(u'\n')), 2);
  EXPECT_EQ(dialog.CasePartiesGrid()->Rows(), 2);
}

TEST_F(SheetsFixture, ANewCasePartyNeedsSaveAndBothFields) {
  WithModal<frmCasePartyEdit>([&] { dialog.CaseParties()->Add(); },
                              [](frmCasePartyEdit& editor) {
                                editor.NameBox()->Text(QStringLiteral("Smith"));
                                editor.Cancel();
                              });
  // Cancel discards the party although a name had been typed.
  EXPECT_TRUE(Bill().CasePartiesCollection().empty());
  WithModal<frmCasePartyEdit>([&] { dialog.CaseParties()->Add(); },
                              [&](frmCasePartyEdit& editor) {
                                editor.NameBox()->Text(QStringLiteral("Smith"));
                                editor.Save();  // no category
                                EXPECT_EQ(context.messages.shown.size(), 1u);
                                editor.CategoryBox()->Text(QStringLiteral("Claimant"));
                                // The refused Save left the editor open with the name in place, so
                                // adding the category is enough.
                                editor.Save();
                              });
  ASSERT_EQ(Bill().CasePartiesCollection().size(), 1u);
  EXPECT_EQ(Bill().CaseParty(1)->Category(), "Claimant");
}

TEST_F(SheetsFixture, DeletingSelectedLinesAsksOnceAndRenumbers) {
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    dialog.AddItem(Sheet::FrontSheet, QStringLiteral("Text"));
    // back() is the line just added. Writing to the bill bypasses the grid, hence the Redraw
    // below.
    Bill().FrontSheetItemsCollection().back()->Text(text);
  }
  oSGrid* grid = dialog.SheetGrid(Sheet::FrontSheet);
  grid->Redraw();
  // Picks a, c and d. The gap matters: removing a line shifts those after it, so deleting by stale
  // positions would take the wrong ones. Only b and e may remain.
  Select(grid, {1, 3, 4});
  context.messages.answers = {MessageResult::Yes};
  emit grid->DeletePressed();
  ASSERT_EQ(context.messages.shown.size(), 1u);
  EXPECT_EQ(context.messages.shown[0].text, "Are you sure you wish to delete the selected Front Sheet Items?");
  EXPECT_EQ(Rows(grid), "Text|b\nText|e\n");
  // The remaining lines, once second and fifth, must be numbered 1 and 2 with no gap.
  for (long i = 1; i <= 2; ++i) EXPECT_EQ(Bill().FrontSheetItem(i)->OrderID(), i);
}

TEST_F(SheetsFixture, DuplicatesAreIndependentCopies) {
  dialog.AddItem(Sheet::FrontSheet, QStringLiteral("Text"));
  auto source = Bill().FrontSheetItem(1);
  source->Text("Heading");
  source->Bold(true);
  source->Alignment("Centre");
  source->Border(true);
  // Occupies the first place on the back sheet, so the copy must get order 2 and not keep the
  // source's 1.
  dialog.AddItem(Sheet::BackSheet, QStringLiteral("Spacer"));
  oSGrid* grid = dialog.SheetGrid(Sheet::FrontSheet);
  grid->Redraw();
  Select(grid, {1});
  dialog.FrontSheetMenu()->findChild<QAction*>(QStringLiteral("mnuDuplicateToBackSheet"))->trigger();
  ASSERT_EQ(Bill().BackSheetItemsCollection().size(), 2u);
  auto copy = Bill().BackSheetItem(2);
  EXPECT_EQ(testing::Read(*copy, "OrderID"), "2");
  // Everything that should match is compared by field name; the order is left out because it
  // belongs to the sheet.
  for (const char* field : {"ItemType", "Text", "Bold", "Underline", "Border", "Alignment"})
    EXPECT_EQ(testing::Read(*copy, field), testing::Read(*source, field)) << field;
  copy->Text("Changed");
  EXPECT_EQ(source->Text(), "Heading");
  // Selected again so that the second copy does not depend on what the first left selected.
  Select(grid, {1});
  dialog.Duplicate(Sheet::CLSScheduleFrontSheet);
  EXPECT_EQ(Bill().CLSScheduleFrontSheetItem(1)->Text(), "Heading");
  // Writes separators as "-", so one comparison covers the wording, order and grouping of the
  // menu.
  std::string menu;
  for (QAction* action : dialog.FrontSheetMenu()->actions())
    menu += (action->isSeparator() ? std::string("-") : action->text().toStdString()) + "\n";
  EXPECT_EQ(menu, "Duplicate to Back Sheet\nDuplicate to CLS Schedule Front Sheet\n-\nDelete\n");
}

TEST_F(SheetsFixture, CloseWritesTheThreeLinesEvenUntouched) {
  dialog.Close();
  EXPECT_EQ(Bill().Court(), "IN THE");
  Bill().FrontSheetHeader("Header");
  Bill().ClaimNumber("AB1");
  // Showing the dialog again must reload the boxes with the values just set on the bill.
  dialog.show();
  EXPECT_EQ(dialog.HeaderBox()->Text(), QStringLiteral("Header"));
  dialog.CourtBox()->Text(QString());
  Bill().ClaimNumber("changed elsewhere");  // the box still holds "AB1"
  dialog.Close();
  EXPECT_EQ(Bill().FrontSheetHeader(), "Header");
  // A cleared court is stored as empty; the opening words "IN THE" are not put back.
  EXPECT_EQ(Bill().Court(), "");
  EXPECT_EQ(Bill().ClaimNumber(), "AB1");
}

TEST_F(SheetsFixture, MovingALineReordersTheFrontSheetPreview) {
  for (const char* text : {"First", "Second"}) {
    dialog.AddItem(Sheet::FrontSheet, QStringLiteral("Text"));
    Bill().FrontSheetItemsCollection().back()->Text(text);
  }
  oSGrid* grid = dialog.SheetGrid(Sheet::FrontSheet);
  grid->Redraw();
  Select(grid, {2});
  grid->MoveSelectedUp();
  // Draws into a new grid on each call and keeps only the two lines under test, in the order
  // found, so other preview text cannot affect the result.
  auto preview = [&] {
    PreviewGrid previewGrid;
    InitCertificatesPreview(previewGrid);
    DrawFrontSheetPreview(previewGrid, Bill());
    std::string texts;
    for (const auto& text : testing::TextColumn(previewGrid))
      if (text == "First" || text == "Second") texts += text + " ";
    return texts;
  };
  EXPECT_EQ(preview(), "Second First ");
}

}  // namespace
}  // namespace qv
