/*
 * Serves the grid's cells to a Qt view, turning the view's zero-based indexes into the grid's
 * one-based rows and columns. The row and column counts and the four fonts are copies taken by
 * Reload, while text, colours and flags are read from the grid at each call of data. A new size or
 * font in the grid therefore stays unseen until Reload runs; changed colours need only
 * ColoursChanged.
 */
#include "app/preview/PreviewTableModel.h"

#include <QColor>

#include "controls/mdDocumentFont.h"
#include "preview/PreviewGrid.h"

namespace qv {

PreviewTableModel::PreviewTableModel(const PreviewGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  Reload();
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int PreviewTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// Red sits in the low byte: 0xBC7200 gives red 0x00, green 0x72 and blue 0xBC.
QColor PreviewTableModel::FromBGR(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QFont PreviewTableModel::CellFont(bool bold, bool underline) const {
  // Bold adds 1 and underline 2, the same bits Reload fills the array by, so bold underlined text
  // takes fonts_[3].
  return fonts_[(bold ? 1u : 0u) + (underline ? 2u : 0u)];
}

QFont PreviewTableModel::MakeFont(const std::string& name, int size, bool bold, bool underline) {
  QFont font = DocumentFont(name, size);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const {
  const long row = index.row() + 1;
  const long column = index.column() + 1;
  // The grid itself is asked as well, since it may have shrunk after the counts were copied.
  if (!index.isValid() || !grid_.Contains(row, column)) return {};
  const PreviewCell& cell = grid_.Cell(row, column);
  switch (role) {
    case Qt::DisplayRole: {
      const std::string_view stored = cell.Text();
      QString text = QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      return text;
    }
    case Qt::TextAlignmentRole: {
      Qt::Alignment a = Qt::AlignTop;
      // Centring wins when both bits are set; with neither, the text stands on the left.
      if (cell.Flags & 1) a |= Qt::AlignHCenter;
      else if (cell.Flags & 2) a |= Qt::AlignRight;
      else a |= Qt::AlignLeft;
      return QVariant::fromValue(a);
    }
    case Qt::FontRole:
      return CellFont(cell.Bold, cell.Underline);
    case Qt::BackgroundRole:
      return FromBGR(cell.BackColour == kDefaultColour ? 0xFFFFFF : cell.BackColour);
    case Qt::ForegroundRole:
      return FromBGR(cell.TextColour == kDefaultColour ? 0 : cell.TextColour);
    case kFlagsRole:
      return cell.Flags;
    case kOverflowRole:
      return static_cast<int>(cell.Overflow());
    default:
      return {};
  }
}

void PreviewTableModel::Reload() {
  // The counts change only between the begin and end of the reset, so the view drops its old
  // indexes with them.
  beginResetModel();
  for (unsigned i = 0; i < fonts_.size(); ++i)
    fonts_[i] = MakeFont(grid_.FontName, grid_.FontSize, (i & 1u) != 0, (i & 2u) != 0);
  rows_ = static_cast<int>(grid_.Rows());
  columns_ = static_cast<int>(grid_.Columns());
  endResetModel();
}

void PreviewTableModel::ColoursChanged() {
  // An empty table has no last cell: rows_ - 1 would be -1 and give an invalid index.
  if (rows_ == 0 || columns_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

}  // namespace qv
