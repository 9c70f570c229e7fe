#pragma once

#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

#include "preview/PreviewGrid.h"

namespace qv {

/// Draws the preview's cells: wraps only the cells that ask for it, and
/// shows a one-line text wider than its cell as the cell's kind asks
/// (PreviewCell::Overflow). A figure (an amount, time, date or number) is
/// drawn in a smaller size of its face, down to a readable smallest size,
/// and when it fits in none the cell shows "#" marks across its width and
/// the whole figure as its tooltip: never a part of it, which would read as
/// another figure. A column title is drawn smaller in the same way, else
/// cut at the cell's edges; a border or separator line is cut at the
/// cell's edges, so that it runs across the cell.
class PreviewCellDelegate : public QStyledItemDelegate {
 public:
  /// The smallest size a text is drawn in to fit its cell.
  static constexpr qreal kSmallestPointSize = 6;

  /// What a one-line cell shows of a text.
  struct Fitted {
    QString text;
    QFont font;
  };
  /// The text in its font when it fits the width or may be cut (Wrap,
  /// Clip); else in the largest smaller size (by half points) it fits in;
  /// else, for ShrinkOrClip, in its own font to be cut at the edges, and
  /// for ShrinkOrMarks as many "#" as fit.
  static Fitted Fit(const QString& text, const QFont& font, int width, PreviewOverflow overflow);
  /// The width a cell of that rectangle leaves its text in the view.
  static int TextWidth(const QStyleOptionViewItem& option);

  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace qv
