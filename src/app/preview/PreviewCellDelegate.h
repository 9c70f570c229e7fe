#pragma once

#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

namespace qv {

/// Draws the preview's cells: wraps only the cells that ask for it, and
/// never shows part of a one-line cell's text. A text wider than its cell
/// is drawn in a smaller size of its face, down to a readable smallest
/// size; when it fits in none, the cell shows "#" marks across its width
/// and the whole text as its tooltip. Separator lines stay clipped.
class PreviewCellDelegate : public QStyledItemDelegate {
 public:
  /// The smallest size a text is drawn in to fit its cell.
  static constexpr qreal kSmallestPointSize = 6;

  /// What a one-line cell shows of a text.
  struct Fitted {
    QString text;
    QFont font;
  };
  /// The text in its font when it fits the width, else in the largest
  /// smaller size (by half points) it fits in, else as many "#" as fit.
  static Fitted Fit(const QString& text, const QFont& font, int width);
  /// True for text-format flags whose text stays on one line and is fitted.
  static bool FitsOneLine(int flags);
  /// The width a cell of that rectangle leaves its text in the view.
  static int TextWidth(const QStyleOptionViewItem& option);

  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace qv
