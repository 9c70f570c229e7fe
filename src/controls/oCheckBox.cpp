/*
 * Wraps a QCheckBox in a widget two pixels wider and higher, whose own background shows around it
 * as the frame. An event filter on the inner box switches the frame colour as focus comes and
 * goes, and a repaint follows. The checked state lives only in the inner box, whose toggled signal
 * is passed on as Click.
 */
#include "controls/oCheckBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>

#include "controls/mdControlLook.h"

namespace qv {

oCheckBox::oCheckBox(QWidget* parent)
    : QWidget(parent), chkCheck_(new QCheckBox(this)), frameColour_(colours::kWhite) {
  chkCheck_->setTristate(false);
  chkCheck_->setFocusPolicy(Qt::StrongFocus);
  // The box is drawn at its own size and no larger.
  const QSize box = chkCheck_->sizeHint();
  // The shorter side of the hint gives a square, but never under 200 twips: a hint of 60 by 20
  // pixels gives 20, and a widget of 22 by 22, where 200 twips are less.
  const int side = std::max(TwipsToPixelsX(200, this), std::min(box.width(), box.height()));
  chkCheck_->setFixedSize(side, side);
  chkCheck_->move(1, 1);
  chkCheck_->installEventFilter(this);
  setFocusProxy(chkCheck_);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(side + 2, side + 2);
  connect(chkCheck_, &QCheckBox::toggled, this, [this] { emit Click(Checked()); });
}

bool oCheckBox::Enabled() const { return chkCheck_->isEnabled(); }

void oCheckBox::Enabled(bool value) {
  setEnabled(value);
  chkCheck_->setEnabled(value);
}

bool oCheckBox::Checked() const { return chkCheck_->isChecked(); }

void oCheckBox::Checked(bool value) { chkCheck_->setChecked(value); }

QSize oCheckBox::sizeHint() const { return chkCheck_->size() + QSize(2, 2); }

void oCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), frameColour_);
}

void oCheckBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  chkCheck_->move(1, 1);
}

bool oCheckBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chkCheck_) {
    if (event->type() == QEvent::FocusIn) {
      frameColour_ = QColor(colours::kAccent);
      update();
    } else if (event->type() == QEvent::FocusOut) {
      frameColour_ = QColor(colours::kWhite);
      update();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
