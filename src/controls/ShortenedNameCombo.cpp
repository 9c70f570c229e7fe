#include "controls/ShortenedNameCombo.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <algorithm>

namespace qv {

namespace {

/// The box of the list: while it lacks the focus, a text too long for it
/// shows its beginning and "…" where a line box shows the start of its
/// text; with the focus, the whole text as any line box shows it.
class ShortenedLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  QString ShownText() const {
    if (hasFocus()) return text();
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, TextRoom().width());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QString shown = ShownText();
    if (shown == text()) {
      QLineEdit::paintEvent(event);
      return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // Where a line box puts the first letter of its text, as QLineEdit
    // lays it out: its contents less its margins and 2 pixels either side,
    // the line centred in the height.
    const QRect room = TextRoom();
    const QFontMetrics metrics(font());
    const int top = room.y() + (room.height() - metrics.height() + 1) / 2;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPoint(room.x(), top + metrics.ascent()), shown);
  }

 private:
  QRect TextRoom() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
  }
};

}  // namespace

ShortenedNameCombo::ShortenedNameCombo(QWidget* parent) : QComboBox(parent) {
  setLineEdit(new ShortenedLineEdit(this));
}

QString ShortenedNameCombo::ShownText() const {
  const auto* box = dynamic_cast<const ShortenedLineEdit*>(lineEdit());
  return box ? box->ShownText() : currentText();
}

void ShortenedNameCombo::showPopup() {
  // The open list as wide as its widest name, with room for its scroll bar
  // when it has more names than it shows at once.
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  list->setMinimumWidth(std::max(width, this->width()));
  QComboBox::showPopup();
}

}  // namespace qv
