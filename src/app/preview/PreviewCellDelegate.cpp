#include "app/preview/PreviewCellDelegate.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStringList>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/preview/PreviewTableModel.h"
#include "preview/PreviewGrid.h"

namespace qv {

namespace {

// The widest of a text's lines.
qreal Widest(const QStringList& lines, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

}  // namespace

int PreviewCellDelegate::TextWidth(const QStyleOptionViewItem& option) {
  // The style draws the text inside the cell less the focus frame's margin
  // and one pixel more on each side.
  const QStyle* style = option.widget ? option.widget->style() : nullptr;
  const int margin = (style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) : 0) + 1;
  return option.rect.width() - 2 * margin;
}

PreviewCellDelegate::Fitted PreviewCellDelegate::Fit(const QString& text, const QFont& font, int width,
                                                      PreviewOverflow overflow) {
  if (overflow == PreviewOverflow::Wrap || overflow == PreviewOverflow::Clip) return {text, font};
  // The view hands a cell's line breaks over as line separators.
  QString broken(text);
  broken.replace(QChar::LineSeparator, QLatin1Char('\n'));
  const QStringList lines = broken.split(QLatin1Char('\n'));
  if (Widest(lines, font) <= width) return {text, font};
  const qreal size = font.pointSizeF();
  for (qreal smaller = std::floor(size * 2 - 1) / 2; size > 0 && smaller >= kSmallestPointSize; smaller -= 0.5) {
    QFont f(font);
    f.setPointSizeF(smaller);
    if (Widest(lines, f) <= width) return {text, f};
  }
  if (overflow == PreviewOverflow::ShrinkOrClip) return {text, font};
  const QFontMetricsF metrics(font);
  const qreal mark = metrics.horizontalAdvance(QLatin1Char('#'));
  auto n = static_cast<qsizetype>(mark > 0 && width > 0 ? std::floor(width / mark) : 0);
  while (n > 0 && metrics.horizontalAdvance(QString(n, QLatin1Char('#'))) > width) --n;
  return {QString(n, QLatin1Char('#')), font};
}

void PreviewCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const auto overflow = static_cast<PreviewOverflow>(index.data(PreviewTableModel::kOverflowRole).toInt());
  if (overflow == PreviewOverflow::Wrap) option->features |= QStyleOptionViewItem::WrapText;
  else option->features &= ~QStyleOptionViewItem::WrapText;
  // A text that does not fit is cut at the cell's edges, never shortened
  // with an ellipsis.
  option->textElideMode = Qt::ElideNone;
  // The preview is a page to read: no cell is marked as the current one.
  option->state &= ~QStyle::State_HasFocus;

  if (overflow == PreviewOverflow::Wrap || overflow == PreviewOverflow::Clip || option->text.isEmpty() ||
      option->rect.width() <= 0)
    return;
  Fitted fitted = Fit(option->text, option->font, TextWidth(*option), overflow);
  if (fitted.text == option->text && fitted.font == option->font) return;
  option->text = std::move(fitted.text);
  option->font = fitted.font;
  option->fontMetrics = QFontMetrics(option->font);
}

bool PreviewCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (event && view && event->type() == QEvent::ToolTip && index.isValid()) {
    // A cell showing "#" marks has its whole text as its tooltip.
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    const QString whole = index.data(Qt::DisplayRole).toString();
    if (shown.text != whole) {
      QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace qv
