/*
 * Shows a preview in a table view and links it to the commands that build it. Run passes the
 * pane's width to the grid and starts the command, which works on the grid and the engine and
 * calls back here for status, footer and window state. When the grid reports a repaint, Repainted
 * reloads the model and copies row heights and column widths into the view. The grid counts rows
 * and columns from 1, the view from 0, so positions are shifted wherever they cross between the
 * two.
 */
#include "app/preview/PreviewController.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <array>
#include <memory>
#include <string>

#include "app/ProgramBill.h"
#include "app/preview/PreviewCellDelegate.h"
#include "app/preview/PreviewTableModel.h"
#include "app/preview/PreviewTextMeasure.h"
#include "app/preview/frmPreviewSearch.h"
#include "app/preview/mdPreviewTextHeight.h"

namespace qv {

namespace {

constexpr int kCellPadding = 6;  // room below a cell's text

}  // namespace

PreviewController::PreviewController(QWidget* viewParent)
    : commands_(grid_, engine_, *this), view_(new QTableView(viewParent)) {
  model_ = new PreviewTableModel(grid_, this);
  view_->setObjectName(QStringLiteral("sgPreview"));
  view_->setModel(model_);
  view_->setItemDelegate(new PreviewCellDelegate(view_));
  view_->horizontalHeader()->hide();
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Wrapping is on for the whole view, and the delegate takes it off again for each cell whose
  // overflow is not Wrap.
  view_->setWordWrap(true);
  view_->setTextElideMode(Qt::ElideNone);
  view_->setShowGrid(true);
  view_->setStyleSheet(QStringLiteral("QTableView { gridline-color: #F2F2F2; border: none; background: white; }"));
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setFocusPolicy(Qt::StrongFocus);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Wrapped cells are measured once, when a preview is finished, laid out
  // as the view draws them. Long previews are measured on several threads,
  // each with measurers and fonts of its own (fonts share their engines).
  const int margins = PreviewCellTextMargins(*view_);
  // The margins are read from the view here and captured by value, so measuring on another thread
  // does not touch the widget.
  grid_.SetMeasurerFactory([this, margins]() -> PreviewTextMeasurer {
    struct Measures {
      std::string name;
      int size = 0;
      std::array<std::unique_ptr<PreviewTextMeasure>, 4> styles;  // plain, bold, underlined, both
    };
    // Each call of the factory makes its own cache. Copies of the returned function share that
    // cache through the pointer, so one measurer must stay on one thread at a time.
    auto measures = std::make_shared<Measures>();
    return [this, margins, measures](std::string_view text, int width, bool bold, bool underline) {
      // Fonts are built on first use and kept until the grid's font name or size changes; then all
      // four styles are dropped.
      if (measures->size != grid_.FontSize || measures->name != grid_.FontName) {
        measures->name = grid_.FontName;
        measures->size = grid_.FontSize;
        for (auto& m : measures->styles) m.reset();
      }
      // Bold adds 1 and underline 2, so a bold underlined text takes slot 3, the last.
      const unsigned style = (bold ? 1u : 0u) + (underline ? 2u : 0u);
      auto& measure = measures->styles[style];
      if (!measure)
        measure = std::make_unique<PreviewTextMeasure>(
            PreviewTableModel::MakeFont(measures->name, measures->size, bold, underline));
      return measure->Height(text, width - margins, kCellPadding);
    };
  });
  grid_.OnRepaint([this] { Repainted(); });
  grid_.OnColoursChanged([this] { model_->ColoursChanged(); });
}

PreviewController::~PreviewController() {
  // Both callbacks capture this object, so they are emptied before its members are destroyed. The
  // view is left to its parent widget.
  grid_.OnRepaint({});
  grid_.OnColoursChanged({});
  grid_.SetMeasurer({});
}

void PreviewController::Run(PreviewKind kind) {
  // An unknown kind is ignored, and the preview already shown stays.
  if (!FindPreviewKind(kind)) return;
  // Columns are laid out on the pane's width (the scroll bar's room is left
  // by the layouts themselves).
  const int width = view_->width() > 50 ? view_->width() : 1030;
  // A view not yet laid out may be very narrow: a width of 50 or less is replaced by 1030, while
  // 51 is used as it is.
  grid_.WidthPixels = width;
  commands_.Run(kind);
}

void PreviewController::Repainted() {
  // Fonts first: the row heights are measured in them before painting is on.
  model_->Reload();
  QHeaderView* rows = view_->verticalHeader();
  const int line = grid_.LineHeight();  // set when the font was set up
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(line);
  // With updates off the header neither repaints nor works out positions for
  // each row it resizes; the view lays the rows out once afterwards.
  const auto& all = grid_.AllRows();
  rows->setUpdatesEnabled(false);
  view_->setUpdatesEnabled(false);
  // Only rows that differ from the default are resized: with a line of 16, a row of 48 is set,
  // while one of 16 or 0 keeps the default.
  for (std::size_t r = 0; r < all.size(); ++r)
    if (all[r].Height > 0 && all[r].Height != line) rows->resizeSection(static_cast<int>(r), all[r].Height);
  rows->setUpdatesEnabled(true);
  view_->setUpdatesEnabled(true);
  for (long c = 1; c <= grid_.Columns(); ++c) view_->setColumnWidth(static_cast<int>(c - 1), grid_.Column(c).Width);
}

void PreviewController::Clear() {
  grid_.Redraw(false);
  grid_.Clear(true);
  grid_.Redraw(true);
  engine_.Clear();
  grid_.RenewMeasurers();
}

void PreviewController::LoadJumpToMenu(QMenu* menu) {
  menu->clear();
  const auto captions = commands_.JumpToCaptions();
  if (captions.empty()) {
    menu->addAction(QStringLiteral("No items available"))->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* action = menu->addAction(QString::fromStdString(captions[i]));
    // The command takes a position counted from 1, so the third caption jumps to 3. The number is
    // fixed when the menu is filled, so the menu must be filled again once the captions change.
    const long index = static_cast<long>(i + 1);
    connect(action, &QAction::triggered, this, [this, index] { commands_.JumpTo(index); });
  }
}

void PreviewController::ShowSearch(QWidget* owner) {
  // A search window that is still there is brought to the front, not made twice; owner matters
  // only when a new one is made.
  if (!search_) {
    search_ = new frmPreviewSearch(*this, owner);
    search_->setAttribute(Qt::WA_DeleteOnClose);
  }
  search_->show();
  search_->raise();
  search_->activateWindow();
}

// Without a showStatus handler the view itself is hidden, and HidePreviewStatus shows it again.
// Set both handlers or neither: with hideStatus alone, that handler is called in place of showing
// the view.
void PreviewController::ShowPreviewStatus(const std::string& text) {
  if (showStatus) showStatus(QString::fromStdString(text));
  else view_->hide();
}

void PreviewController::HidePreviewStatus() {
  if (hideStatus) hideStatus();
  else view_->show();
}

void PreviewController::SetWindowEnabled(bool enabled) {
  if (enableWindow) enableWindow(enabled);
}

void PreviewController::SetAdditionalInfo(const std::string& text) {
  if (setFooter) setFooter(QString::fromStdString(text));
}

void PreviewController::MakeRowVisible(long row) {
  // Rows outside 1 to the row count are ignored, so a stale row number does not scroll the view.
  if (row < 1 || row > model_->rowCount()) return;
  view_->scrollTo(model_->index(static_cast<int>(row - 1), 0), QAbstractItemView::EnsureVisible);
}

std::shared_ptr<clsPROBill> PreviewController::PreviewBill() const { return CurrentBill(); }

std::pair<long, long> PreviewController::RowsInView() const {
  const int first = view_->rowAt(0);
  const int last = view_->rowAt(view_->viewport()->height() - 1);
  if (first < 0) return {0, 0};
  // rowAt gives -1 where there is no row. At the top that means an empty preview, {0, 0}; at the
  // bottom the rows end early, so ten rows with room below give {1, 10}.
  return {first + 1, last < 0 ? model_->rowCount() : last + 1};
}

}  // namespace qv
