#include "controls/oSGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "controls/WidestWord.h"
#include "controls/mdControlLook.h"
#include "controls/oSGridModel.h"
#include "model/document/IArgumentProperties.h"
#include "services/mdSetProgress.h"

namespace qv {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kUpDownWidth = 17;
const QColor kGridLineColour(242, 242, 242);
const QColor kAlternateRowColour(250, 250, 250);
const QColor kSelectedRowColour(178, 212, 235);
const QColor kBorderColour(204, 204, 204);
const QColor kFocusBorderColour(0, 114, 188);
const QString kTick = QStringLiteral("\u2714");
const QString kCross = QStringLiteral("\u2718");

/// a / b rounded to the nearest whole number, a half to the even one.
long RoundDivideHalfEven(long a, long b) {
  if (b < 0) a = -a, b = -b;
  long q = a / b, r = a % b;
  if (r < 0) r += b, --q;
  if (2 * r > b || (2 * r == b && (q % 2 != 0))) ++q;
  return q;
}

/// A colour value &HBBGGRR as a colour.
QColor FromColourValue(long value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

Qt::Alignment CellAlignment(int value) {
  switch (value) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

Qt::Alignment HeaderAlignment(int value) { return value == 2 ? Qt::AlignHCenter : Qt::AlignLeft; }

/// The font of the cells: the window font (Tahoma or its stand-in) at 8 pt.
QFont CellFont() {
  QFont font = WindowFont();
  font.setPointSize(8);
  return font;
}

/// The pixels a heading keeps from each line of its column, so that the
/// headings of columns side by side never read as one.
constexpr int kHeadingClearance = 4;

/// The style of a list's header: its style, but each heading laid out
/// kHeadingClearance pixels from the line before its column (the list's
/// border before the first) and from its column's own line, set at the
/// left as well as centred.
class HeaderStyle : public QProxyStyle {
 public:
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_HeaderLabel) {
      rect.setLeft(option->rect.left() + kHeadingClearance);
      rect.setRight(option->rect.right() - 1 - kHeadingClearance);
    }
    return rect;
  }
  // The section, then its label in the room given above: the base style
  // draws a heading in the room its own subElementRect gives, not this
  // style's.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element != CE_Header || !header) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    painter->save();
    painter->setClipRect(option->rect);
    proxy()->drawControl(CE_HeaderSection, header, painter, widget);
    QStyleOptionHeader label = *header;
    label.rect = proxy()->subElementRect(SE_HeaderLabel, header, widget);
    if (label.rect.isValid()) proxy()->drawControl(CE_HeaderLabel, &label, painter, widget);
    painter->restore();
  }
};

/// The one header style of the lists, kept by the application.
QStyle* ListHeaderStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new HeaderStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

/// The width a heading needs to show whole in the header's font and style,
/// clear of its column's lines (a line is the column's last pixel).
int HeadingWidth(const QHeaderView& header, const QString& caption) {
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.text = caption;
  const int styled = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
  const qreal text = QFontMetricsF(header.font()).horizontalAdvance(caption);
  return std::max(styled, static_cast<int>(std::ceil(text)) + 2 * (kHeadingClearance + 1));
}

/// Widens each column narrower than it needs by taking pixels from the
/// columns with the most room beyond their own needs, so that the columns
/// keep their total width. `needed` is 0 for a hidden column.
void FitWidths(const std::vector<int>& needed, std::vector<int>& widths) {
  const auto spare = [&](std::size_t i) { return needed[i] > 0 ? widths[i] - needed[i] : 0; };
  for (std::size_t i = 0; i < widths.size(); ++i) {
    while (widths[i] < needed[i]) {
      std::size_t donor = i;
      for (std::size_t j = 0; j < widths.size(); ++j)
        if (spare(j) > 0 && (donor == i || spare(j) > spare(donor))) donor = j;
      if (donor == i) return;  // no room left anywhere
      --widths[donor];
      ++widths[i];
    }
  }
}

/// The modifier state as a bit set: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

/// The platform-neutral key code the dialogs handle (13 Enter, 46 Delete,
/// 65 to 90 letters and so on); 0 for keys without one.
int KeyCode(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

/// The leading whole number of a text ("12abc" is 12); 0 when none.
long LeadingWhole(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  return std::strtol(s.c_str(), nullptr, 10);
}

/// A sort key of one cell: numbers compare as numbers and come before
/// texts, texts compare ignoring letter case.
struct SortKey {
  bool numeric = false;
  double number = 0;
  QString text;
};

SortKey MakeSortKey(const QString& text) {
  SortKey k;
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (ok && std::isfinite(d)) {
    k.numeric = true;
    k.number = d;
  } else {
    k.text = text;
  }
  return k;
}

int CompareKeys(const SortKey& a, const SortKey& b) {
  if (a.numeric != b.numeric) return a.numeric ? -1 : 1;
  if (a.numeric) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  return QString::compare(a.text, b.text, Qt::CaseInsensitive);
}

/// Draws the horizontal grid lines and no focus rectangle.
class oSGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, oSGrid::kRowLineHeight);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    o.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, o, index);
    painter->save();
    painter->setPen(kGridLineColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

/// The inner grid: hands its keys to the list grid first.
class oSGridView : public QTableView {
 public:
  oSGridView(oSGrid* owner, QWidget* parent) : QTableView(parent), owner_(owner) {}
  void DefaultKeyPress(QKeyEvent* event) { QTableView::keyPressEvent(event); }
  /// Lays the rows out and sets the scroll range now: after a redraw the
  /// view does both only when it next gets to it, and a scroll to a row
  /// before then goes by the old range.
  void LayOutNow() {
    executeDelayedItemsLayout();
    updateGeometries();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override { owner_->HandleKeyPress(event); }
  // A press (and a drag) makes the row under the mouse current before it
  // selects it; the grid tells of the move once both are done.
  void mousePressEvent(QMouseEvent* event) override {
    owner_->RunMouseInput([&] { QTableView::mousePressEvent(event); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    owner_->RunMouseInput([&] { QTableView::mouseMoveEvent(event); });
  }
  // Typed characters go to the dialog as a timed key press instead.
  void keyboardSearch(const QString&) override {}

 private:
  oSGrid* owner_;
};

oSGrid::oSGrid(QWidget* parent) : QWidget(parent) {
  model_ = new oSGridModel(this);
  grid_ = new oSGridView(this, this);
  grid_->setObjectName(QStringLiteral("sgGrid"));
  grid_->setModel(model_);
  grid_->setItemDelegate(new oSGridDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setShowGrid(false);
  grid_->setFrameShape(QFrame::NoFrame);
  grid_->setAlternatingRowColors(true);
  grid_->setWordWrap(true);
  grid_->setCornerButtonEnabled(false);
  grid_->setTabKeyNavigation(false);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionsClickable(false);
  grid_->horizontalHeader()->setSectionsMovable(false);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setStyle(ListHeaderStyle());
  grid_->horizontalHeader()->setStretchLastSection(false);
  grid_->setFont(WindowFont());

  QPalette pal = grid_->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, kAlternateRowColour);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, kSelectedRowColour);
    pal.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  grid_->setPalette(pal);

  uniformRowHeight_ = QFontMetrics(grid_->font()).height() + 6;
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->setDefaultSectionSize(uniformRowHeight_);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  upDown_ = new QWidget(this);
  upDown_->setObjectName(QStringLiteral("udUpDown"));
  auto* udLayout = new QVBoxLayout(upDown_);
  udLayout->setContentsMargins(0, 0, 0, 0);
  udLayout->setSpacing(0);
  upButton_ = new QToolButton(upDown_);
  upButton_->setArrowType(Qt::UpArrow);
  downButton_ = new QToolButton(upDown_);
  downButton_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {upButton_, downButton_}) {
    b->setFixedSize(kUpDownWidth, 16);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(false);
    udLayout->addWidget(b);
  }
  upDown_->setFixedSize(kUpDownWidth, 32);
  upDown_->hide();
  connect(upButton_, &QToolButton::clicked, this, &oSGrid::MoveSelectedUp);
  connect(downButton_, &QToolButton::clicked, this, &oSGrid::MoveSelectedDown);

  tmrTimedKeyPressCapture_.setInterval(500);
  tmrTimedKeyPressCapture_.setSingleShot(false);
  connect(&tmrTimedKeyPressCapture_, &QTimer::timeout, this, &oSGrid::OnTimedKeyPressCapture);

  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    emit DoubleClick(index.row() + 1, index.column() + 1, RowItemData(index.row() + 1));
  });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!current.isValid() || selectingByCode_) return;
            if (inMouseInput_) {
              movedToRow_ = current.row() + 1;
            } else {
              OnCurrentRowChanged(current.row() + 1);
            }
          });
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);

  borderColour_ = kBorderColour;
  ClearAll();
  LayoutControls();
}

oSGrid::~oSGrid() = default;

QTableView* oSGrid::Grid() const { return grid_; }

void oSGrid::Orderable(bool value) {
  orderable_ = value;
  LayoutControls();
}

void oSGrid::PopupMenuName(const QString& value) {
  popupMenuName_ = value;
  Redraw(true);
}

bool oSGrid::MultiSelect() const { return grid_->selectionMode() == QAbstractItemView::ExtendedSelection; }

void oSGrid::MultiSelect(bool value) {
  grid_->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void oSGrid::ClearAll() {
  columns_.clear();
  shareWidths_.clear();
  headingWidths_.clear();
  lastRowSelected_ = true;
  orderColumnDrawn_ = false;
  model_->SetColumns({});
}

void oSGrid::ItemCollection(ItemSource source) { items_ = std::move(source); }

void oSGrid::Draw() {
  setUpdatesEnabled(false);
  DrawColumns();
  Redraw(true);
  setUpdatesEnabled(true);
}

void oSGrid::Clear() { model_->ClearRows(); }

void oSGrid::AddColumn(const QString& caption, int columnAlignment, int cellAlignment, int widthPercentage,
                       const std::string& propertyName, bool bold, bool italic, bool underline,
                       long foreColour, bool sortBy, std::optional<int> sortType, bool visible,
                       std::shared_ptr<StoredObject> parameterObject, const std::string& parameterProperty,
                       bool hyperlink) {
  columns_.push_back(ColumnDefinition{caption, columnAlignment, cellAlignment, widthPercentage, propertyName,
                                      bold, italic, underline, foreColour, sortBy, sortType, visible,
                                      std::move(parameterObject), parameterProperty, hyperlink});
}

void oSGrid::DrawColumns() {
  LayoutControls();  // the widths follow the grid's present width
  std::vector<oSGridColumnLook> looks;
  const long usableTwips = static_cast<long>(grid_->width()) * kTwipsPerPixel - 300;
  std::vector<int> widths;
  for (const ColumnDefinition& c : columns_) {
    oSGridColumnLook look;
    look.caption = c.caption;
    look.headerAlignment = HeaderAlignment(c.columnAlignment);
    look.cellAlignment = CellAlignment(c.cellAlignment);
    look.font = CellFont();
    look.font.setBold(c.bold);
    look.font.setItalic(c.italic);
    look.font.setUnderline(c.underline || c.hyperlink);
    look.symbolFont = look.font;
    look.symbolFont.setPointSize(12);
    look.foreColour = c.hyperlink ? QColor(0, 0, 255) : FromColourValue(c.foreColour);
    looks.push_back(look);
    const long twips = RoundDivideHalfEven(static_cast<long>(c.widthPercentage) * usableTwips, 100);
    widths.push_back(static_cast<int>(std::max(0L, RoundDivideHalfEven(twips, kTwipsPerPixel))));
  }
  orderColumnDrawn_ = orderable_;
  if (orderColumnDrawn_) {
    oSGridColumnLook look;
    look.caption = QStringLiteral("OrderID");
    look.font = CellFont();
    look.symbolFont = look.font;
    looks.push_back(look);
  }
  model_->SetColumns(std::move(looks));
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  shareWidths_ = widths;
  headingWidths_.clear();
  for (const ColumnDefinition& c : columns_)
    headingWidths_.push_back(c.visible && c.widthPercentage > 0 ? HeadingWidth(*header, c.caption) : 0);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    grid_->setColumnHidden(static_cast<int>(i), !columns_[i].visible);
  FitColumns();
  if (orderColumnDrawn_) {
    const int last = static_cast<int>(columns_.size());
    grid_->setColumnWidth(last, header->defaultSectionSize());
    grid_->setColumnHidden(last, true);
  }
}

std::shared_ptr<StoredObject> oSGrid::ItemAt(long position) const {
  if (!items_ || position < 1 || position > items_->count()) return nullptr;
  return items_->item(position);
}

std::vector<oSGridRow> oSGrid::FillRows() const {
  const long n = items_->count();
  std::vector<oSGridRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(0L, n)));
  const std::size_t cellCount = columns_.size() + (orderColumnDrawn_ ? 1 : 0);
  for (long i = 1; i <= n; ++i) {
    if (i > kRowsWithoutProgress) SetProgress(i, n, "Loading, please wait", false);
    oSGridRow row;
    row.cells.resize(cellCount);
    const std::shared_ptr<StoredObject> item = items_->item(i);
    if (item) {
      row.itemData = item->Index();
      for (std::size_t c = 0; c < columns_.size(); ++c) {
        const ColumnDefinition& def = columns_[c];
        std::optional<std::string> value;
        const auto* withArgument = dynamic_cast<const IArgumentProperties*>(item.get());
        if (!def.parameterProperty.empty() && def.parameterObject && withArgument) {
          const auto argument = def.parameterObject->ReadProperty(def.parameterProperty);
          value = withArgument->ReadPropertyWithArgument(def.propertyName, argument ? argument->text : "");
        } else if (auto v = item->ReadProperty(def.propertyName)) {
          value = std::move(v->text);
        }
        oSGridCell& cell = row.cells[c];
        const QString text = value ? QString::fromStdString(*value) : QString();
        if (text == QLatin1String("True")) {
          cell.text = kTick;
          cell.symbol = true;
        } else if (text == QLatin1String("False")) {
          cell.text = kCross;
          cell.symbol = true;
        } else if (text == QLatin1String("01/01/1700")) {
          cell.text = QStringLiteral("-");
        } else {
          cell.text = text;
        }
      }
      if (orderColumnDrawn_) {
        const auto orderID = item->ReadProperty("OrderID");
        row.cells.back().text = orderID ? QString::fromStdString(orderID->text) : QString();
      }
    }
    rows.push_back(std::move(row));
  }
  ResetProgress();
  return rows;
}

void oSGrid::SortRows(std::vector<oSGridRow>& rows) const {
  std::vector<std::size_t> keyColumns;
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c].sortBy) keyColumns.push_back(c);
  if (keyColumns.empty() && !orderColumnDrawn_) return;

  struct Keys {
    std::vector<SortKey> columns;
    long orderID = 0;
  };
  std::vector<Keys> keys(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c : keyColumns)
      keys[r].columns.push_back(MakeSortKey(c < rows[r].cells.size() ? rows[r].cells[c].text : QString()));
    if (orderColumnDrawn_ && !rows[r].cells.empty()) keys[r].orderID = LeadingWhole(rows[r].cells.back().text);
  }
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t k = 0; k < keyColumns.size(); ++k) {
      const int cmp = CompareKeys(keys[a].columns[k], keys[b].columns[k]);
      if (cmp != 0) return cmp < 0;
    }
    return keys[a].orderID < keys[b].orderID;
  });
  std::vector<oSGridRow> sorted;
  sorted.reserve(rows.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}

void oSGrid::RenumberOrderIDs(std::vector<oSGridRow>& rows) const {
  if (!orderColumnDrawn_ || !items_) return;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const long orderID = static_cast<long>(r + 1);
    // The order cell holds the OrderID as read while filling.
    const QString wanted = QString::number(orderID);
    if (rows[r].cells.empty() || rows[r].cells.back().text == wanted) continue;
    if (const std::shared_ptr<StoredObject> item = ItemAt(rows[r].itemData))
      item->WriteProperty("OrderID", std::to_string(orderID));
    rows[r].cells.back().text = wanted;
  }
}

void oSGrid::Redraw(bool autoScroll) {
  // Only the grid's own setting is restored: inside Draw the grid reads as
  // disabled through this widget, and keeping that would freeze it.
  const bool wasEnabled = !grid_->testAttribute(Qt::WA_ForceUpdatesDisabled);
  grid_->setUpdatesEnabled(false);

  const bool wasSelecting = selectingByCode_;
  selectingByCode_ = true;
  const long rowsBefore = Rows();
  const long selectedBefore = SelectedRow();
  std::vector<oSGridRow> rows = items_ ? FillRows() : model_->Rows();
  SortRows(rows);
  RenumberOrderIDs(rows);
  model_->SetRows(std::move(rows));
  FitColumns();

  const long count = Rows();
  if (items_ && count < rowsBefore && count > 0) ScrollToRow(count);
  if (count > 0) {
    // The selection stays at the same row number, whichever item stands
    // there now; a list without a selection gets its first row.
    const long row = selectedBefore == 0 ? 1 : std::min(selectedBefore, count);
    if (SelectedRow() != row) SelectRow(row);
  }
  FitRowHeights();
  grid_->setUpdatesEnabled(wasEnabled);
  selectingByCode_ = wasSelecting;

  if (autoScroll && items_) ScrollAndSelect();
}

void oSGrid::FitColumns() {
  std::vector<int> needed = headingWidths_;
  const std::vector<oSGridColumnLook>& looks = model_->Columns();
  const std::vector<oSGridRow>& rows = model_->Rows();
  // A cell's text stands within the margins the view's style keeps.
  const int margins = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1);
  for (std::size_t c = 0; c < needed.size() && c < looks.size(); ++c) {
    if (needed[c] == 0) continue;
    // A cell wraps only between words: its widest word must fit, measured
    // to the fraction of a pixel at which the cell lays its text out (a
    // word a fraction wider than its room is cut with "…").
    WidestWord widest(looks[c].font);
    for (const oSGridRow& row : rows)
      if (c < row.cells.size() && !row.cells[c].symbol) widest.ConsiderWords(row.cells[c].text);
    if (widest.Width() > 0) needed[c] = std::max(needed[c], static_cast<int>(std::ceil(widest.Width())) + margins);
  }
  std::vector<int> widths = shareWidths_;
  FitWidths(needed, widths);
  for (std::size_t i = 0; i < widths.size(); ++i)
    if (grid_->columnWidth(static_cast<int>(i)) != widths[i]) grid_->setColumnWidth(static_cast<int>(i), widths[i]);
}

void oSGrid::FitRowHeights() {
  QHeaderView* header = grid_->verticalHeader();
  if (Rows() <= kMaxRowsFittedToText) {
    header->setSectionResizeMode(QHeaderView::Interactive);
    grid_->resizeRowsToContents();
  } else if (header->sectionResizeMode(0) != QHeaderView::Fixed) {
    header->setDefaultSectionSize(uniformRowHeight_);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
}

void oSGrid::ScrollAndSelect() {
  const long count = items_->count();
  if (count > 0 && Rows() >= count) ScrollToRow(count);
  if (selectLastItemOnNew_ && count > countAtLastScrollingRedraw_ && lastRowSelected_) SelectRow(count);
  countAtLastScrollingRedraw_ = count;
  const long selected = SelectedRow();
  if (selected > 0) ScrollToRow(selected);
  // A grid not yet shown has no size to scroll by: it scrolls when shown.
  scrollToSelectedOnShow_ = !grid_->isVisible();
}

void oSGrid::ScrollToRow(long row) {
  if (row < 1 || row > Rows()) return;
  grid_->LayOutNow();
  grid_->scrollTo(model_->index(static_cast<int>(row - 1), 0));
}

long oSGrid::SelectedRow() const {
  const QItemSelectionModel* sm = grid_->selectionModel();
  const QModelIndex current = sm->currentIndex();
  if (current.isValid() && sm->isRowSelected(current.row(), {})) return current.row() + 1;
  const QModelIndexList selected = sm->selectedRows();
  if (selected.isEmpty()) return 0;
  int first = selected.front().row();
  for (const QModelIndex& i : selected) first = std::min(first, i.row());
  return first + 1;
}

long oSGrid::SelectedItemData() const {
  const long row = SelectedRow();
  return row > 0 ? RowItemData(row) : 0;
}

std::vector<std::shared_ptr<StoredObject>> oSGrid::SelectedItemCollection() const {
  std::vector<int> rows;
  for (const QModelIndex& i : grid_->selectionModel()->selectedRows()) rows.push_back(i.row() + 1);
  std::sort(rows.begin(), rows.end());
  std::vector<std::shared_ptr<StoredObject>> out;
  for (int r : rows)
    if (auto item = ItemAt(RowItemData(r))) out.push_back(std::move(item));
  return out;
}

void oSGrid::SelectRow(long row) {
  if (row < 1 || row > Rows()) return;
  const bool wasSelecting = selectingByCode_;
  selectingByCode_ = true;
  grid_->selectionModel()->setCurrentIndex(model_->index(static_cast<int>(row - 1), 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  selectingByCode_ = wasSelecting;
}

long oSGrid::Rows() const { return model_->rowCount(); }

long oSGrid::RowItemData(long row) const {
  if (row < 1 || row > Rows()) return 0;
  return model_->Rows()[static_cast<std::size_t>(row - 1)].itemData;
}

QString oSGrid::CellText(long row, long column) const {
  if (row < 1 || row > Rows() || column < 1 || column > model_->columnCount()) return {};
  return model_->Rows()[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 1)].text;
}

bool oSGrid::CellIsSymbol(long row, long column) const {
  if (row < 1 || row > Rows() || column < 1 || column > model_->columnCount()) return false;
  return model_->Rows()[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 1)].symbol;
}

void oSGrid::RunMouseInput(const std::function<void()>& input) {
  if (inMouseInput_) {
    input();
    return;
  }
  inMouseInput_ = true;
  movedToRow_ = 0;
  input();
  inMouseInput_ = false;
  const long row = std::exchange(movedToRow_, 0);
  // The row may have gone meanwhile (a redraw by code).
  if (row > 0 && row <= Rows()) OnCurrentRowChanged(static_cast<int>(row));
}

void oSGrid::OnCurrentRowChanged(int row) {
  // Only the user's moves are notified; rows selected by the program (and
  // a selection moved while rows are refilled) raise nothing.
  if (selectingByCode_) return;
  emit SelectionChange(row, RowItemData(row));
  lastRowSelected_ = (row == Rows());
}

void oSGrid::MoveSelectedUp() { MoveSelected(-1); }
void oSGrid::MoveSelectedDown() { MoveSelected(+1); }

void oSGrid::MoveSelected(int step) {
  if (!orderable_ || !items_) return;
  const long row = SelectedRow();
  const long other = row + step;
  if (row < 1 || other < 1 || other > Rows()) return;
  const auto item = ItemAt(RowItemData(row));
  const auto neighbour = ItemAt(RowItemData(other));
  if (!item || !neighbour) return;
  item->WriteProperty("OrderID", std::to_string(other));
  neighbour->WriteProperty("OrderID", std::to_string(row));
  Redraw(true);
  SelectRow(other);
}

void oSGrid::HandleKeyPress(QKeyEvent* event) {
  int keyCode = KeyCode(event->key());
  int shift = ShiftState(event->modifiers());
  bool doDefault = true;
  emit KeyDown(keyCode, shift, doDefault);
  if (doDefault && keyCode != 0) grid_->DefaultKeyPress(event);
  else event->accept();
  // Enter and Delete act on the selected row; with none they do nothing.
  if (keyCode == 13 && SelectedRow() > 0) {
    event->accept();
    const long row = SelectedRow();
    const QModelIndex current = grid_->currentIndex();
    emit DoubleClick(row, current.isValid() ? current.column() + 1 : 1, RowItemData(row));
  } else if (keyCode == 46 && SelectedRow() > 0) {
    event->accept();
    emit DeletePressed();
  }
  if (!event->text().isEmpty()) CaptureCharacters(event->text());
}

void oSGrid::CaptureCharacters(const QString& characters) {
  if (!tmrTimedKeyPressCapture_.isActive()) capturedText_.clear();
  tmrTimedKeyPressCapture_.stop();
  tmrTimedKeyPressCapture_.start();
  capturedText_ += characters;
}

void oSGrid::OnTimedKeyPressCapture() {
  tmrTimedKeyPressCapture_.stop();
  emit TimedKeyPress(capturedText_);
}

bool oSGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::Show && scrollToSelectedOnShow_) {
    // The scroll of the last redraw, now that the grid has its size.
    scrollToSelectedOnShow_ = false;
    ScrollToRow(Rows());
    ScrollToRow(SelectedRow());
  } else if (watched == grid_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    borderColour_ = event->type() == QEvent::FocusIn ? kFocusBorderColour : kBorderColour;
    update();
  } else if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
    if (index.isValid() && mouse->button() == Qt::RightButton) {
      bool showPopupMenu = true;
      emit RightClick(ShiftState(mouse->modifiers()), index.row() + 1, index.column() + 1, showPopupMenu);
      if (!popupMenuName_.isEmpty() && showPopupMenu) {
        if (auto* menu = window()->findChild<QMenu*>(popupMenuName_)) menu->popup(mouse->globalPosition().toPoint());
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void oSGrid::LayoutControls() {
  const int w = width();
  const int h = height();
  upDown_->setVisible(orderable_);
  const int upDownLeft = w - upDown_->width() - 1;
  upDown_->move(upDownLeft, 1);
  const int gridWidth = orderable_ ? upDownLeft - 1 : w - 2;
  grid_->setGeometry(1, 1, std::max(0, gridWidth), std::max(0, h - 2));
}

void oSGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void oSGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(borderColour_);
  const int right = width() - 1;
  const int bottom = height() - 1;
  p.drawLine(0, 0, 0, bottom);
  p.drawLine(right, 0, right, bottom);
  p.drawLine(0, 0, right, 0);
  p.drawLine(0, bottom, right, bottom);
}

}  // namespace qv
