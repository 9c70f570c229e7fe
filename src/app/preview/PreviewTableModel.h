#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <array>
#include <string>

namespace qv {

class PreviewGrid;

/// Shows the preview table in a view: each cell's text, alignment, font
/// (the preview font with the cell's bold and underline) and colours.
/// The table is read, never written; Reload after each preview.
class PreviewTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  /// The role giving a cell's text-format flags.
  static constexpr int kFlagsRole = Qt::UserRole + 1;
  /// The role giving how a cell shows a text wider than itself (a
  /// PreviewOverflow, as a number).
  static constexpr int kOverflowRole = Qt::UserRole + 2;

  explicit PreviewTableModel(const PreviewGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  /// The preview font with a style, as the cells use it.
  QFont CellFont(bool bold, bool underline) const;
  /// Takes the table anew (rows, columns, font).
  void Reload();
  /// Tells the view that colours of cells changed.
  void ColoursChanged();

  /// The preview font of that name and size with a style, in the face
  /// DocumentFontFamily finds for the name.
  static QFont MakeFont(const std::string& name, int size, bool bold, bool underline);
  /// A colour in the platform's 0xBBGGRR form.
  static QColor FromBGR(int bgr);

 private:
  const PreviewGrid& grid_;
  std::array<QFont, 4> fonts_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace qv
