// A bordered title of a sheet as the draftsman sees it in the main window's
// preview: each border line runs across its cell as a rule, cut at the
// cell's edges, while an amount too wide for its money column still shows
// "#" marks rather than a part of itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/PreviewCellDelegate.h"
#include "app/preview/PreviewController.h"
#include "app/preview/PreviewTableModel.h"
#include "app/preview/mdAttachPreview.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "preview/mdPreviewKinds.h"
#include "services/mdGetVersionInfo.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace input = testing::input;

// The view's style, recording each cell as it is drawn: its text and font.
class DrawnCells : public QProxyStyle {
 public:
  struct Cell {
    QString text;
    QFont font;
  };
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ItemViewItem)
      if (const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option))
        drawn[{cell->index.row(), cell->index.column()}] = {cell->text, cell->font};
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable std::map<std::pair<int, int>, Cell> drawn;
};

const QString kBorder(94, QChar(0x2014));
const QString kHugeAmount = QStringLiteral("\u00A39,999,999,999,999.99");

class SheetBordersOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    ASSERT_TRUE(OpenDatabases());
    path = SaveBill();
    window = std::make_unique<frmMain>();
    preview = &CreatePreview(*window);
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
    // The open dialog stands in for the person choosing the bill's file.
    window->SetFileChooser([this](bool) { return QString::fromStdString(path); });
    window->show();
    input::Activate(window.get());
    view = preview->View();
    view->setStyle(&style);
    // The bill opened as a person opens it: Ctrl+O, and the file chosen.
    input::Key(Qt::Key_O, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(CurrentBill()->path(), path);
    // The up arrow at the preview's top right raises it over the option
    // boxes, so that the whole title is in view.
    auto* raise = window->findChild<QWidget*>(QStringLiteral("udExpandPreview"));
    ASSERT_NE(raise, nullptr);
    input::Click(raise);
    Settle();
  }
  void TearDown() override {
    if (view) view->setStyle(nullptr);
    window.reset();
    ProgramBill::Current().Clear();
  }

  // A bill of a real case with a bordered title on each of its sheets and
  // one disbursement of an amount no money column can hold.
  std::string SaveBill() {
    testing::BillBuilder b;
    clsPROBill& bill = b.Bill();
    bill.BillType("3 Column");
    bill.ColumnOrder("Profit Costs - Disbursements - VAT");
    bill.FrontSheetHeader("");
    bill.Court("IN THE COUNTY COURT AT LEEDS");
    bill.ClaimNumber("F00LS123");
    b.BorderedTitleOnEverySheet("BILL OF COSTS OF THE CLAIMANT");
    for (const auto& [name, category] : {std::pair{"Mrs Jane Smith", "Claimant"},
                                         std::pair{"Northway Logistics Ltd", "Defendant"}}) {
      auto party = bill.AddCaseParty();
      party->Name(name);
      party->Category(category);
    }
    auto part = b.Part("Pre-issue");
    auto partner = b.FeeEarner("JS", b.Group("A", "Partner", "250.00"));
    auto step = b.Step(part, "14/06/2021", "Medical report received from Mr Patel");
    b.Disbursement(step, "9999999999999.99", "0.00", "Mr Patel, consultant orthopaedic surgeon: report");
    b.Attendance(step, partner, "00:36", "Perusing the report and advising the client", "14/06/2021");
    bill.Version(GetVersionInfo());
    const std::string file = data / "Smith v Northway Logistics.re1";
    EXPECT_TRUE(bill.SaveXML(file));
    return file;
  }

  static void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }

  // Chooses an entry of the Preview menu with the mouse.
  void ChoosePreview(const char* entry) {
    auto* bar = window->menuBar();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuPreview"));
    ASSERT_TRUE(bar && menu);
    input::Click(bar, bar->actionGeometry(menu->menuAction()).center());
    input::ClickMenuEntry(*menu, QString::fromLatin1(entry));
    Settle();
  }

  // The view's rows (from 0) whose cell of that column holds the text.
  std::vector<int> RowsHolding(const QString& text, int column) const {
    std::vector<int> rows;
    for (int r = 0; r < view->model()->rowCount(); ++r)
      if (view->model()->index(r, column).data().toString() == text) rows.push_back(r);
    return rows;
  }

  // The view as it is on screen, freshly painted.
  QImage Screen() {
    style.drawn.clear();
    return view->viewport()->grab().toImage();
  }

  // Each border line of the sheet on screen is drawn whole, in its own
  // size, and its ink runs across its cell from edge to edge without
  // passing into the cells beside it.
  void ExpectBordersDrawnAsRules(PreviewKind kind, int textColumn) {
    ASSERT_EQ(window->PreviewType(), kind);
    const std::vector<int> rows = RowsHolding(kBorder, textColumn);
    ASSERT_EQ(rows.size(), 2u) << "a bordered title has a border line above and below it";
    const QImage screen = Screen();
    for (const int row : rows) {
      SCOPED_TRACE("row " + std::to_string(row + 1));
      ASSERT_TRUE(input::RowInView(*view, row, textColumn));
      const QModelIndex index = view->model()->index(row, textColumn);
      ASSERT_TRUE(style.drawn.count({row, textColumn}));
      const DrawnCells::Cell& drawn = style.drawn[{row, textColumn}];
      EXPECT_FALSE(drawn.text.contains(QLatin1Char('#'))) << drawn.text.toStdString();
      EXPECT_EQ(drawn.text.toStdString(), kBorder.toStdString());
      EXPECT_EQ(drawn.font.pointSizeF(), index.data(Qt::FontRole).value<QFont>().pointSizeF());

      const QRect cell = view->visualRect(index);
      auto inked = [&](int x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
          if (qGray(screen.pixel(x, y)) < 160) return true;
        return false;
      };
      int first = -1, last = -1, count = 0;
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (inked(x)) {
          if (first < 0) first = x;
          last = x;
          ++count;
        }
      constexpr int kEdge = 3;
      EXPECT_LE(first, cell.left() + kEdge) << "the rule starts at the cell's left edge";
      EXPECT_GE(last, cell.right() - kEdge) << "the rule ends at the cell's right edge";
      EXPECT_GE(count, cell.width() * 9 / 10) << "the rule is a line across the cell";
      for (const int beside : {textColumn - 1, textColumn + 1}) {
        const QRect other = view->visualRect(view->model()->index(row, beside)) & view->viewport()->rect();
        for (int x = other.left(); x <= other.right(); ++x)
          for (int y = other.top(); y <= other.bottom(); ++y)
            ASSERT_GE(qGray(screen.pixel(x, y)), 160) << "ink at " << x << "," << y << " in column " << beside + 1;
      }
    }
  }

  testing::FakeContext fx;
  testing::TempFolder data;
  testing::TempFolder program;
  std::string path;
  DrawnCells style;
  std::unique_ptr<frmMain> window;
  PreviewController* preview = nullptr;
  QTableView* view = nullptr;
};

TEST_F(SheetBordersOnScreen, BorderLinesAreRulesAcrossTheirCellsAndATooWideAmountShowsMarks) {
  // Opening the bill shows its front sheet.
  {
    SCOPED_TRACE("front sheet");
    ExpectBordersDrawnAsRules(PreviewKind::FrontSheet, 1);
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window->grab().save(folder + QStringLiteral("/front-sheet-border.png"));
  }
  {
    SCOPED_TRACE("CLS schedule front sheet");
    ChoosePreview("mnuPreviewCLSScheduleFrontSheet");
    ExpectBordersDrawnAsRules(PreviewKind::CLSScheduleFrontSheet, 1);
  }
  {
    SCOPED_TRACE("back sheet");
    ChoosePreview("mnuPreviewBackSheet");
    ExpectBordersDrawnAsRules(PreviewKind::BackSheet, 1);
  }

  // The bill (Ctrl+B): the disbursement's amount fits its column in no size
  // of the face, so its cell shows "#" marks, never a part of the figure.
  input::Key(Qt::Key_B, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(window->PreviewType(), PreviewKind::Bill);
  Screen();
  int marked = 0;
  for (int column = 2; column < view->model()->columnCount(); ++column)
    for (const int row : RowsHolding(kHugeAmount, column)) {
      if (!style.drawn.count({row, column})) continue;  // out of view
      SCOPED_TRACE("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1));
      const QModelIndex index = view->model()->index(row, column);
      QFont smallest = index.data(Qt::FontRole).value<QFont>();
      smallest.setPointSizeF(PreviewCellDelegate::kSmallestPointSize);
      QStyleOptionViewItem option;
      option.rect = view->visualRect(index);
      option.widget = view;
      ASSERT_GT(QFontMetrics(smallest).horizontalAdvance(kHugeAmount), PreviewCellDelegate::TextWidth(option))
          << "the amount must be too wide for its column even in the smallest size";
      const QString shown = style.drawn[{row, column}].text;
      EXPECT_FALSE(shown.isEmpty());
      EXPECT_EQ(shown.toStdString(), std::string(static_cast<std::size_t>(shown.size()), '#'));
      ++marked;
    }
  EXPECT_GE(marked, 1) << "the amount's cell was not on screen";
}

}  // namespace
}  // namespace qv
