#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

namespace qv {

/// How one column of the list grid draws its header and cells.
struct oSGridColumnLook {
  QString caption;
  Qt::Alignment headerAlignment = Qt::AlignLeft;
  Qt::Alignment cellAlignment = Qt::AlignLeft;
  QFont font;        ///< the column's cell font
  QFont symbolFont;  ///< the font of its ticks and crosses
  QColor foreColour = Qt::black;
};

/// One cell's text; a symbol cell shows a tick or a cross in the symbol font.
struct oSGridCell {
  QString text;
  bool symbol = false;
};

/// One row: the position of its item in the item list and its cells.
struct oSGridRow {
  long itemData = 0;
  std::vector<oSGridCell> cells;
};

/// The rows of a list grid, held as plain texts so that the view draws
/// only what is in sight and nothing is measured or created per cell.
class oSGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit oSGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  /// Replaces the columns; every row goes.
  void SetColumns(std::vector<oSGridColumnLook> columns);
  const std::vector<oSGridColumnLook>& Columns() const { return columns_; }

  const std::vector<oSGridRow>& Rows() const { return rows_; }
  /// Replaces the rows' contents. Rows are reused: only the surplus or the
  /// missing rows at the end are removed or added, so the view keeps its
  /// selection and scroll position.
  void SetRows(std::vector<oSGridRow> rows);
  /// Removes every row.
  void ClearRows();
  /// Changes one cell's text in place.
  void SetCellText(int row, int column, const QString& text);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<oSGridColumnLook> columns_;
  std::vector<oSGridRow> rows_;
};

}  // namespace qv
