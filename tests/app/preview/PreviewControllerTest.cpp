/*
 * Runs previews of a small sample bill through PreviewController and checks what reaches the Qt
 * view, the footer, the Jump To menu and the search window. The fixture makes its bill the current
 * one and catches the footer and window-enabling callbacks in fields. Each test calls Run to draw
 * a kind of preview into the grid, then compares the view and model with it. The search tests type
 * into a real window, which therefore has to be active first. Grid rows and columns count from 1,
 * those of the view and model from 0.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>

#include "app/ProgramBill.h"
#include "app/preview/PreviewController.h"
#include "app/preview/PreviewTableModel.h"
#include "app/preview/frmPreviewSearch.h"
#include "app/preview/mdPreviewTextHeight.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

class PreviewControllerTest : public ::testing::Test {
 protected:
  PreviewControllerTest() {
    preview.View()->resize(1030, 600);
    // These two callbacks stand in for the main window: the last footer text is kept, and each
    // change of the enabled state is added in order.
    preview.setFooter = [this](const QString& t) { footer = t; };
    preview.enableWindow = [this](bool e) { enabledStates.push_back(e); };
    // Run takes no bill, so the sample is made the current bill before any test draws.
    CurrentBill() = builder.Shared();
    auto& bill = builder.Bill();
    bill.BillType("3 Column");
    bill.ColumnOrder("Profit Costs - Disbursements - VAT");
    bill.FrontSheetHeader("BILL OF COSTS");
    bill.Court("IN THE COUNTY COURT AT LEEDS");
    bill.ClaimNumber("1LS01234");
    auto title = bill.AddFrontSheetItem();
    title->ItemType("Text");
    // Long enough to need more than one line in its column, which the row height test relies on.
    title->Text("BILL OF COSTS of the Claimant for detailed assessment pursuant to the order of District Judge "
                "Brown dated 1st March 2021, by which the Defendant was ordered to pay the Claimant's costs of "
                "the claim, such costs to be assessed on the standard basis if not agreed");
    title->Alignment("Centre");
    title->Bold(true);
    title->Border(true);
    bill.AddFrontSheetItem()->ItemType("Parties");
    auto claimant = bill.AddCaseParty();
    claimant->Name("JOHN SMITH");
    claimant->Category("Claimant");
    auto defendant = bill.AddCaseParty();
    defendant->Name("ACME HOLDINGS LIMITED");
    defendant->Category("Defendant");
    auto part = builder.Part("Work done");
    auto group = builder.Group("A", "Partner", "250.00");
    auto fe = builder.FeeEarner("JS", group);
    auto step = builder.Step(part, "12/03/2021", "Letter of claim sent to the defendant");
    builder.Attendance(step, fe, "01:30",
                       "Attending the client to take instructions on the letter of claim, considering the "
                       "medical evidence and advising on the prospects of the claim",
                       "12/03/2021");
    // The search tests look for "court fee" and expect exactly one result in the bill preview, so
    // another text with these words would break them.
    builder.Disbursement(step, "455.00", "0.00", "Court fee on issue");
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  PreviewController preview;
  QString footer;
  std::vector<bool> enabledStates;
};

TEST_F(PreviewControllerTest, BillPreviewFillsTheViewWithFixedFittedRowsAndTotals) {
  preview.Run(PreviewKind::Bill);
  QTableView* view = preview.View();
  ASSERT_EQ(view->model()->rowCount(), static_cast<int>(preview.Grid().Rows()));
  EXPECT_EQ(view->model()->columnCount(), 6);
  EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_TRUE(footer.startsWith(QStringLiteral("Bill - PC: \u00A3")));
  // One run disables the window once and enables it again once, in that order.
  EXPECT_EQ(enabledStates, (std::vector<bool>{false, true}));
  for (int r = 0; r < view->model()->rowCount(); ++r)
    EXPECT_EQ(view->rowHeight(r), preview.Grid().Row(r + 1).Height);
  // The view's column 1 is the grid's column 2.
  EXPECT_EQ(view->columnWidth(1), preview.Grid().Column(2).Width);
  // Shaded odd columns show as the light grey.
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFA, 0xFA, 0xFA));
  EXPECT_EQ(view->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

  // Pictures are saved only when this variable names a folder; an ordinary run skips the block. It
  // stands last because it resizes the view and replaces the bill with the front sheet.
  if (const QByteArray dir = qgetenv("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
    view->resize(1030, 700);
    view->show();
    QApplication::processEvents();
    view->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/preview-view-bill.png"));
    preview.Run(PreviewKind::FrontSheet);
    QApplication::processEvents();
    view->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/preview-view-front-sheet.png"));
  }
}

TEST_F(PreviewControllerTest, LongLinesGetTallerRowsShortOnesTheLineHeight) {
  preview.Run(PreviewKind::FrontSheet);
  QTableView* view = preview.View();
  const PreviewGrid& grid = preview.Grid();
  for (int r = 0; r < view->model()->rowCount(); ++r) {
    EXPECT_EQ(view->rowHeight(r), grid.Row(r + 1).Height);
    // The line height is the least a row may have, even if it is empty.
    EXPECT_GE(view->rowHeight(r), grid.LineHeight());
  }
  EXPECT_EQ(view->rowHeight(0), grid.LineHeight());

  // The long title takes as many lines as its words need in the face the
  // preview's font resolved to (two or more in any face), and its row is
  // as tall as that many lines broken by hand.
  long titleRow = 0;
  long titleColumn = 0;
  // Row 0 means not found, as grid rows start at 1. The inner break leaves only the column loop;
  // the test on titleRow ends the outer one.
  for (long r = 1; r <= grid.Rows() && titleRow == 0; ++r)
    for (long c = 1; c <= grid.Columns(); ++c)
      if (grid.Cell(r, c).Text().starts_with("BILL OF COSTS of the Claimant")) {
        titleRow = r;
        titleColumn = c;
        break;
      }
  ASSERT_GT(titleRow, 0);
  const PreviewCell& title = grid.Cell(titleRow, titleColumn);
  // The lines must be counted in the font the view draws with, as another face or weight would
  // break the words elsewhere.
  const QFont font = preview.Model()->CellFont(title.Bold, title.Underline);
  const QString text = QString::fromStdString(std::string(title.Text()));
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  int lines = 0;
  layout.beginLayout();
  // createLine returns an invalid line once the text is used up. The width has to be set before
  // the next call, because it decides where this line ends and the next begins.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Words wrap within the column less the cell's text margins, not in its full width.
    line.setLineWidth(grid.Column(titleColumn).Width - PreviewCellTextMargins(*view));
    ++lines;
  }
  layout.endLayout();
  EXPECT_GE(lines, 2);
  // Builds a text with the same number of lines but no wrapping: three lines give "x\nx\nx".
  QString byHand = QStringLiteral("x");
  for (int i = 1; i < lines; ++i) byHand += QStringLiteral("\nx");
  // The width of 1 << 20 pixels is far more than an "x" needs, so the height comes from the line
  // breaks alone.
  EXPECT_EQ(view->rowHeight(static_cast<int>(titleRow - 1)), PreviewTextHeight(font, byHand, 1 << 20, 6));
}

TEST_F(PreviewControllerTest, JumpToMenuListsSectionsOrSaysNone) {
  QMenu menu;
  // Before any preview has been run there is nothing to jump to, and the menu holds one disabled
  // entry saying so.
  preview.LoadJumpToMenu(&menu);
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("No items available"));
  EXPECT_FALSE(menu.actions()[0]->isEnabled());

  preview.Run(PreviewKind::Bill);
  // Loading the same menu again must replace the placeholder; if it were kept, there would be one
  // action more than there are captions.
  preview.LoadJumpToMenu(&menu);
  const auto captions = preview.Commands().JumpToCaptions();
  ASSERT_EQ(menu.actions().size(), static_cast<int>(captions.size()));
  if (!captions.empty()) {
    menu.actions().back()->trigger();  // scrolls; never fails on the last section
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), captions[0]);
  }
}

TEST_F(PreviewControllerTest, SearchWindowMarksResultsAndIgnoresClicksWhileDrawing) {
  preview.Run(PreviewKind::FrontSheet);
  frmPreviewSearch search(preview);
  search.show();
  search.activateWindow();
  // Typed keys go to the active window, so the test stops here if the search window does not
  // become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
  // Next stays disabled until a term has been typed.
  EXPECT_FALSE(search.NextButton()->Enabled());
  // The search term goes into the general text box, spell-checked.
  EXPECT_TRUE(search.SearchBox()->SpellCheck());
  testing::input::Click(search.SearchBox()->TextBox());
  // Lower case on purpose: the party's name is in capitals, so a result shows that the search
  // ignores case.
  testing::input::Type(QStringLiteral("acme"));
  EXPECT_TRUE(search.NextButton()->Enabled());
  search.NextButton()->Click();
  EXPECT_EQ(search.Readout()->text(), QStringLiteral("Result 1 of 1"));
  bool marked = false;
  auto* model = preview.Model();
  // The marked row is not fixed here; it is enough that some cell in the view's second column has
  // the highlight colour.
  for (int r = 0; r < model->rowCount(); ++r)
    marked = marked || model->index(r, 1).data(Qt::BackgroundRole).value<QColor>() == QColor(0x00, 0x72, 0xBC);
  EXPECT_TRUE(marked);

  preview.Grid().Redraw(false);  // a preview being drawn
  search.PreviousButton()->Click();
  // A step taken while drawing is off is ignored, so no notice may appear.
  EXPECT_TRUE(fakes.messages.shown.empty());
  // Drawing is turned on again before the window closes and the marks are checked.
  preview.Grid().Redraw(true);

  search.close();
  // Closing the search window takes the highlight off again, leaving the column white.
  for (int r = 0; r < model->rowCount(); ++r)
    EXPECT_EQ(model->index(r, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

// Records what the search window's readout says while each notice is up.
class ReadoutAtNotice : public testing::FakeMessages {
 public:
  // Set once the search window exists; until then a notice is recorded with an empty text.
  QLabel* readout = nullptr;
  std::vector<QString> seen;
  MessageResult ShowCustomMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                  MessageCategory category) override {
    // Read before the notice is passed on, so the record holds what the user would see behind it
    // and not a later update.
    seen.push_back(readout ? readout->text() : QString());
    return FakeMessages::ShowCustomMessage(text, title, buttons, category);
  }
};

TEST_F(PreviewControllerTest, SearchReadoutIsCurrentBeforeTheNoticeShows) {
  // Each case runs a preview, types a term, may step once and change the preview, and then takes
  // the one step that must bring up the notice.
  struct Case {
    const char* name;
    PreviewKind first;
    const char* term;
    bool stepOnFirst;  // Next once on the first preview
    PreviewKind then;  // None: stay
    bool previous;     // the step that shows the notice
  } cases[] = {
      {"previous as the first step", PreviewKind::Bill, "court fee", false, PreviewKind::None, true},
      {"a term found nowhere", PreviewKind::Bill, "zebra crossing", false, PreviewKind::None, false},
      {"a preview without the term", PreviewKind::Bill, "court fee", true, PreviewKind::FrontSheet, false},
      {"previous on a preview without the term", PreviewKind::Bill, "court fee", true, PreviewKind::FrontSheet,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadoutAtNotice notices;
    // The context holds only a pointer to this local object, so the fixture's own messages are put
    // back at the end of each pass.
    fakes.context.Messages = &notices;
    // Drawn afresh for each case, since the one before may have left the front sheet in the grid.
    preview.Run(c.first);
    frmPreviewSearch search(preview);
    notices.readout = search.Readout();
    search.show();
    search.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    testing::input::Click(search.SearchBox()->TextBox());
    testing::input::Type(QString::fromLatin1(c.term));
    if (c.stepOnFirst) {
      search.NextButton()->Click();
      ASSERT_EQ(search.Readout()->text().toStdString(), "Result 1 of 1");
    }
    // The preview changes while the search window stays open with its term, so the next step has
    // to work on the new grid and not on the earlier result.
    if (c.then != PreviewKind::None) preview.Run(c.then);
    (c.previous ? search.PreviousButton() : search.NextButton())->Click();
    // Exactly one notice: the first step in the cases that have one finds a result and shows none.
    ASSERT_EQ(notices.seen.size(), 1u);
    EXPECT_EQ(notices.seen[0].toStdString(), "No results found");
    EXPECT_EQ(notices.shown[0].title, "No More Results");
    fakes.context.Messages = &fakes.messages;
  }
}

TEST(PreviewTableModel, ColoursAreReadAsBlueGreenRed) {
  // The lowest byte is red: 0xBC7200 splits into blue BC, green 72 and red 00, the highlight
  // colour checked in the search test.
  EXPECT_EQ(PreviewTableModel::FromBGR(0xBC7200), QColor(0x00, 0x72, 0xBC));
  EXPECT_EQ(PreviewTableModel::FromBGR(0xFAFAFA), QColor(0xFA, 0xFA, 0xFA));
}

}  // namespace
}  // namespace qv
