/*
 * Paints a line edit's text in shortened form when it is too wide, leaving text() untouched.
 * ShownText decides what is visible from the focus, the font and TextRoom, and both painting and
 * the tip compare its result with text() to tell whether anything was cut. TextRoom supplies both
 * the width measured and the place drawn, so the two agree.
 */
#include "controls/ShortenedLineEdit.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QToolTip>

#include "controls/mdShortenedPath.h"

namespace qv {

ShortenedLineEdit::ShortenedLineEdit(Shortening shortening, QWidget* parent)
    : QLineEdit(parent), shortening_(shortening) {}

QString ShortenedLineEdit::ShownText() const {
  if (hasFocus() && !isReadOnly()) return text();
  const QFontMetricsF metrics(font());
  const qreal room = TextRoom().width();
  switch (shortening_) {
    case Shortening::AtTheEnd: return metrics.elidedText(text(), Qt::ElideRight, room);
    case Shortening::PathInTheMiddle: return ShortenedPath(text(), metrics, room);
  }
  return text();
}

void ShortenedLineEdit::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  // Nothing was cut, or the user is editing: the base class paints, so the caret and selection
  // appear as usual.
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  // Where a line box puts the first letter of its text, as QLineEdit lays
  // it out: the line centred in the height of its room.
  const QRect room = TextRoom();
  const QFontMetrics metrics(font());
  // A room 20 high and a font 15 high give (20 - 15 + 1) / 2 = 3 pixels above the line. The ascent
  // is added below because drawText takes the baseline.
  const int top = room.y() + (room.height() - metrics.height() + 1) / 2;
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPoint(room.x(), top + metrics.ascent()), shown);
}

bool ShortenedLineEdit::event(QEvent* event) {
  // A tip set by the caller takes precedence and goes to the base class.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (ShownText() != text()) {
      // The text as written, never read as rich text.
      QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text(), Qt::WhiteSpaceNormal), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QLineEdit::event(event);
}

QRect ShortenedLineEdit::TextRoom() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins())
      .adjusted(2, 0, -2, 0);
}

}  // namespace qv
