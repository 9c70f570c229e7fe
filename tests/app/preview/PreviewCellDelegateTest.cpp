/*
 * Checks what preview cells show when their text is wider than their room: the whole text, the
 * same text in a smaller font, or a row of # marks. The fixture puts a recording style on the
 * controller's view. A test fills the grid, PaintAll clears the record and renders the view, and
 * the recorded text, font and width are then compared with the grid and the model. A tooltip test
 * sends help events to the viewport, and the last test calls PreviewCellDelegate::Fit directly,
 * with no view. Grid positions and the record's keys count from 1, model indexes from 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QTest>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/preview/PreviewCellDelegate.h"
#include "app/preview/PreviewController.h"
#include "app/preview/PreviewTableModel.h"
#include "generate/clsPROExportItemHolder.h"
#include "model/entities/clsPROBill.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/PreviewSearch.h"
#include "preview/PreviewTestSupport.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFontSetup.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// The view's style, recording every cell as it is drawn: what text, in what
// font, in how wide a room.
class DrawnCells : public QProxyStyle {
 public:
  struct Cell {
    QString text;
    QFont font;
    // Pixels left for the text once the margins on both sides are taken off.
    int textWidth = 0;
  };
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ItemViewItem)
      if (const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
        // Qt's common style insets item text by the focus frame margin plus one pixel on each
        // side, so the same sum gives the room the text really has.
        const int margin = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
        drawn[{cell->index.row() + 1, cell->index.column() + 1}] = {cell->text, cell->font,
                                                                     cell->rect.width() - 2 * margin};
      }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // Mutable because drawControl is const in QStyle, yet has to add to the record.
  mutable std::map<std::pair<long, long>, Cell> drawn;
};

// An empty string also counts as all marks, so a caller that needs at least one mark has to check
// for emptiness as well.
bool AllMarks(const QString& text) {
  for (const QChar c : text)
    if (c != QLatin1Char('#')) return false;
  return true;
}

// Returns the width of the longest line, since a text with breaks needs only that much room. Line
// separators are turned into newlines first, on a copy, so that both kinds of break split the
// text.
int Widest(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : QString(text).replace(QChar::LineSeparator, QLatin1Char('\n')).split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

class PreviewCellDelegateTest : public ::testing::Test {
 protected:
  PreviewCellDelegateTest() {
    // setStyle does not pass ownership: the style stays a member of the fixture.
    preview.View()->setStyle(&style);
    // The main window's grid: 10860 twips, so a tenth of it is 70 pixels.
    preview.View()->resize(724, 400);
    // The grid is given the view's width as well, so that columns sized as a share of the grid
    // match the view: 10860 twips at 15 to the pixel is 724.
    preview.Grid().WidthPixels = 724;
  }
  // Takes the recording style off while both the view and the style still exist.
  ~PreviewCellDelegateTest() override { preview.View()->setStyle(nullptr); }

  // Paints every row of the view.
  void PaintAll() {
    QTableView* view = preview.View();
    int height = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) height += view->rowHeight(r);
    // A table view paints only the cells inside its viewport, so it is made taller than all its
    // rows together. Otherwise the lower rows would be missing from the record.
    view->resize(724, height + 20);
    // Drops the cells of an earlier layout, which could otherwise be taken for cells of this one.
    style.drawn.clear();
    // The picture is thrown away; grab is called because it renders at once, which sends each
    // visible cell through the style.
    view->grab();
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  // Declared before the preview, so it is destroyed after the view that draws with it.
  DrawnCells style;
  PreviewController preview;
};

TEST_F(PreviewCellDelegateTest, OneLineCellsShowTheirWholeTextOrMarksNeverAPart) {
  // From amounts of a few characters up to twelve figures before the point, with negatives, whose
  // sign takes extra room.
  const char* amounts[] = {"0.01",        "9.99",           "999.99",         "12345.67",
                           "1149080.00",  "21474836470.00", "999999999999.99", "-0.01",
                           "-1149080.00", "-21474836470.00", "-999999999999.99"};
  clsPROExportItemHolder list;
  // Each amount goes into three rows of different kinds, so the eleven amounts give 33 rows.
  for (const char* amount : amounts) {
    auto attendance = testing::Row(itAttendance, "Attending client", true);
    attendance->ItemNumber = "1";
    attendance->ProfitCosts = testing::Pounds(amount);
    attendance->VAT = testing::Pounds(amount);
    list.AddItem(attendance);
    auto disbursement = testing::Row(itDisbursement, "Court fee");
    disbursement->ItemNumber = "2";
    disbursement->Dibs = testing::Pounds(amount);
    disbursement->VAT = testing::Pounds(amount);
    disbursement->CLS = true;
    list.AddItem(disbursement);
    auto summary = testing::Row(itBillSummaryLine, "Total");
    summary->GeneralValue = testing::Pounds(amount);
    list.AddItem(summary);
  }

  // Counts cells shown smaller or as marks over all three layouts; if it stayed at zero, the
  // checks on adapted cells would have proved nothing.
  int adapted = 0;
  for (const char* layout : {"3 Column", "4 Column", "6 Column"}) {
    SCOPED_TRACE(layout);
    builder.Bill().BillType(layout);
    builder.Bill().ColumnOrder("Profit Costs - Disbursements - VAT");
    builder.Bill().VATOnIndividualItems(true);
    builder.Bill().SubTotals(false);
    clsPROPreviewJumpLinks links;
    MoneyPreviewDrawer drawer(preview.Grid(), builder.Bill(), ExportDocument::Bill);
    drawer.Init();
    drawer.Draw(list, links);
    drawer.DeInit();
    PaintAll();

    const PreviewGrid& grid = preview.Grid();
    const auto* model = preview.Model();
    long checked = 0;
    for (long r = 1; r <= grid.Rows(); ++r)
      for (long c = 1; c <= grid.Columns(); ++c) {
        const PreviewCell& cell = grid.Cell(r, c);
        // Figures, and column titles, which are drawn smaller too.
        const PreviewOverflow overflow = cell.Overflow();
        // Wrapping and clipping cells never shrink or turn to marks, so the checks below do not
        // apply to them.
        if (cell.Text().empty() || overflow == PreviewOverflow::Wrap || overflow == PreviewOverflow::Clip) continue;
        SCOPED_TRACE(std::string(cell.Text()));
        const auto it = style.drawn.find({r, c});
        ASSERT_NE(it, style.drawn.end()) << "row " << r << " column " << c << " not drawn";
        const DrawnCells::Cell& drawn = it->second;
        // The view hands line breaks over as line separators.
        const QString whole = model->index(static_cast<int>(r - 1), static_cast<int>(c - 1))
                                  .data()
                                  .toString()
                                  .replace(QLatin1Char('\n'), QChar::LineSeparator);
        // The cell's font at its normal size, the upper limit for whatever was drawn.
        const QFont font = model->CellFont(cell.Bold, cell.Underline);
        if (overflow == PreviewOverflow::ShrinkOrClip) {
          ASSERT_EQ(drawn.text, whole) << "a title shows no marks";
        }
        ASSERT_TRUE(drawn.text == whole || AllMarks(drawn.text)) << drawn.text.toStdString();
        // Whatever was chosen, whole text or marks, has to fit the room in the font it was drawn
        // in.
        EXPECT_LE(Widest(drawn.text, drawn.font), drawn.textWidth);
        EXPECT_EQ(drawn.font.family(), font.family());
        EXPECT_GE(drawn.font.pointSizeF(), PreviewCellDelegate::kSmallestPointSize);
        EXPECT_LE(drawn.font.pointSizeF(), font.pointSizeF());
        if (drawn.text != whole) {
          // Marks only when even the smallest size is too wide.
          QFont smallest(font);
          smallest.setPointSizeF(PreviewCellDelegate::kSmallestPointSize);
          EXPECT_GT(Widest(whole, smallest), drawn.textWidth);
          // A cell may be left empty only where not even one mark fits at the normal size.
          if (QFontMetrics(font).horizontalAdvance(QLatin1Char('#')) <= drawn.textWidth) {
            EXPECT_FALSE(drawn.text.isEmpty());
          }
        }
        if (drawn.text != whole || drawn.font.pointSizeF() < font.pointSizeF()) ++adapted;
        ++checked;
      }
    // Guards against a loop that skips nearly everything: each layout must yield more than 3 x 11
    // = 33 checked cells.
    EXPECT_GT(checked, 3L * static_cast<long>(std::size(amounts)));

    // Search reads the whole text, whatever the cell shows.
    PreviewSearch search(preview.Grid());
    search.SetSearchText("999,999,999,999.99");
    search.Next();
    // The largest amount and its negative contain the same digits and each stand in three rows,
    // hence at least six results, even where the cells show marks.
    EXPECT_GE(search.ResultCount(), 6);
    search.Close();
  }
  EXPECT_GT(adapted, 0);  // twelve-figure amounts never fit a tenth of the grid
}

TEST_F(PreviewCellDelegateTest, MarkedCellsHaveTheirWholeTextAsTooltip) {
  PreviewGrid& grid = preview.Grid();
  grid.Redraw(false);
  grid.Clear(true);
  PreviewFontSetup(grid);
  PreviewAddColumn(grid, 2);   // room for a mark or two
  PreviewAddColumn(grid, 50);  // room for anything
  PreviewAddRow(grid, false);
  // Both columns hold the same amount, so only the width can make the two cells differ.
  PreviewSetMoney(grid, 1, testing::Pounds("-21474836470.00"), {.align = PreviewAlign::Right});
  PreviewSetMoney(grid, 2, testing::Pounds("-21474836470.00"), {.align = PreviewAlign::Right});
  PreviewPlainFinish(grid);
  QTableView* view = preview.View();
  view->show();
  PaintAll();
  const DrawnCells::Cell narrow = style.drawn[{1, 1}];
  const DrawnCells::Cell wide = style.drawn[{1, 2}];
  ASSERT_TRUE(AllMarks(narrow.text));
  ASSERT_EQ(wide.text.toStdString(), grid.CellText(1, 2));

  // Columns count from 0 here. The wide cell shows its whole text and so has no tooltip; the
  // narrow one gives the text its marks stand for.
  struct Case {
    int column;
    std::string tooltip;
  } cases[] = {{1, ""}, {0, std::string(grid.CellText(1, 1))}};
  for (const Case& c : cases) {
    QToolTip::hideText();
    // Qt hides a tooltip after a short delay, so the test waits until the old text is gone before
    // asking for the next.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }, 5000));
    const QPoint at = view->visualRect(view->model()->index(0, c.column)).center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    // Item views take tooltip events on their viewport and hand them to the delegate of the cell
    // at that position, so the event goes there and not to the view.
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_EQ(QToolTip::text().toStdString(), c.tooltip) << c.column;
  }
  QToolTip::hideText();
}

// What a one-line cell shows of a text, by how the cell shows a text too
// wide for it: in a room it fits, in one it fits only smaller, and in one
// too narrow for it in any size.
TEST(PreviewCellDelegateFit, TheCellsKindDecidesBetweenSmallerMarksAndCut) {
  const QFont font = PreviewTableModel::MakeFont("Times New Roman", 10, false, false);
  QFont smallest(font);
  smallest.setPointSizeF(PreviewCellDelegate::kSmallestPointSize);
  const QString amount = QStringLiteral("\u00A31,234,567.89");
  // Rounded up so that a room of this many whole pixels is never narrower than the text.
  const int full = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(amount)));
  const int small = static_cast<int>(std::ceil(QFontMetricsF(smallest).horizontalAdvance(amount)));
  // Keeps the middle width strictly between the two sizes. With small 60 and full 63 it is (63 +
  // 60) / 2 = 61, too narrow for the normal size but enough for the smallest.
  ASSERT_LT(small + 2, full);
  // Whole means that Fit returns text and font unchanged, even if the room is too narrow and the
  // text will be cut or wrapped when drawn.
  enum Shows { Whole, Smaller, Marks };
  using O = PreviewOverflow;
  // Four kinds of cell in three widths. Taking 2 from the rounded-up smallest width makes the room
  // too narrow at any permitted size.
  const struct {
    O overflow;
    int width;
    Shows shows;
  } cases[] = {
      {O::Wrap, full, Whole},
      {O::Clip, full, Whole},
      {O::ShrinkOrClip, full, Whole},
      {O::ShrinkOrMarks, full, Whole},
      {O::Wrap, (full + small) / 2, Whole},
      {O::Clip, (full + small) / 2, Whole},
      {O::ShrinkOrClip, (full + small) / 2, Smaller},
      {O::ShrinkOrMarks, (full + small) / 2, Smaller},
      {O::Wrap, small - 2, Whole},
      {O::Clip, small - 2, Whole},
      {O::ShrinkOrClip, small - 2, Whole},
      {O::ShrinkOrMarks, small - 2, Marks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("overflow " + std::to_string(static_cast<int>(c.overflow)) + ", width " + std::to_string(c.width));
    const PreviewCellDelegate::Fitted shown = PreviewCellDelegate::Fit(amount, font, c.width, c.overflow);
    switch (c.shows) {
      case Whole:
        EXPECT_EQ(shown.text, amount);
        EXPECT_EQ(shown.font, font);
        break;
      case Smaller:
        EXPECT_EQ(shown.text, amount);
        EXPECT_LT(shown.font.pointSizeF(), font.pointSizeF());
        EXPECT_GE(shown.font.pointSizeF(), PreviewCellDelegate::kSmallestPointSize);
        EXPECT_LE(QFontMetricsF(shown.font).horizontalAdvance(amount), c.width);
        break;
      case Marks:
        EXPECT_TRUE(AllMarks(shown.text));
        // Needed because AllMarks accepts an empty string.
        EXPECT_FALSE(shown.text.isEmpty());
        EXPECT_LE(QFontMetricsF(shown.font).horizontalAdvance(shown.text), c.width);
        break;
    }
  }
}

}  // namespace
}  // namespace qv
