/*
 * Keeps a grid's column looks and ready-made cell texts in memory and answers a Qt view's requests
 * for them by role. Columns go in first, since setting them empties the rows; rows then arrive as
 * a whole list, or one cell's text is changed in place. Changes are announced through the model's
 * signals to keep an attached view in step.
 */
#include "controls/oSGridModel.h"

namespace qv {

void oSGridModel::SetColumns(std::vector<oSGridColumnLook> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  rows_.clear();
  endResetModel();
}

void oSGridModel::SetRows(std::vector<oSGridRow> rows) {
  const int before = static_cast<int>(rows_.size());
  const int after = static_cast<int>(rows.size());
  // Going from 3 rows to 5 announces rows 3 and 4 as inserted; going from 5 to 3 announces the
  // same two as removed.
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_ = std::move(rows);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    // The surplus goes before endRemoveRows, so rowCount already gives the new count when the view
    // hears of it.
    rows_.resize(static_cast<std::size_t>(after));
    endRemoveRows();
    rows_ = std::move(rows);
  } else {
    rows_ = std::move(rows);
  }
  // Rows present before and after are overwritten without an insert or remove signal, so they are
  // reported as changed here.
  const int kept = std::min(before, after);
  if (kept > 0 && !columns_.empty())
    emit dataChanged(index(0, 0), index(kept - 1, static_cast<int>(columns_.size()) - 1));
}

void oSGridModel::ClearRows() {
  // An empty model would otherwise announce a removal ending at row -1.
  if (rows_.empty()) return;
  beginRemoveRows({}, 0, static_cast<int>(rows_.size()) - 1);
  rows_.clear();
  endRemoveRows();
}

void oSGridModel::SetCellText(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  oSGridCell& cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
  // The same text in a symbol cell still counts as a change, because its font returns to the
  // column's.
  if (cell.text == text && !cell.symbol) return;
  cell.text = text;
  cell.symbol = false;
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i);
}

int oSGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int oSGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant oSGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const oSGridColumnLook& look = columns_[static_cast<std::size_t>(index.column())];
  const oSGridRow& row = rows_[static_cast<std::size_t>(index.row())];
  const std::size_t c = static_cast<std::size_t>(index.column());
  // A row with fewer cells than columns shows empty text in the rest.
  const oSGridCell* cell = c < row.cells.size() ? &row.cells[c] : nullptr;
  switch (role) {
    case Qt::DisplayRole:
      return cell ? cell->text : QString();
    case Qt::FontRole:
      return cell && cell->symbol ? look.symbolFont : look.font;
    case Qt::ForegroundRole:
      return look.foreColour;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(look.cellAlignment | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant oSGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const oSGridColumnLook& look = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return look.caption;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(look.headerAlignment | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags oSGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace qv
