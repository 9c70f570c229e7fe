#include "controls/oTextInputBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "controls/mdControlLook.h"

namespace qv {

namespace {
// True while a refused box is taking the focus back, so that the box it
// takes it from does not fight for it.
bool g_takingFocusBack = false;
}  // namespace

oTextInputBox::oTextInputBox(const QString& initialText, QWidget* parent)
    : QWidget(parent), txtText_(new QLineEdit(this)) {
  setFont(WindowFont());
  txtText_->setFont(WindowFont());
  txtText_->setText(initialText);
  SetBoxBackColour(txtText_, colours::kWhite);
  txtText_->installEventFilter(this);
  // The inner box is in the tab order itself; focus given to the control
  // is passed on to it (focusInEvent).
  setFocusPolicy(Qt::NoFocus);
  setFixedHeight(txtText_->sizeHint().height());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool oTextInputBox::Enabled() const { return txtText_->isEnabled(); }

void oTextInputBox::Enabled(bool value) { txtText_->setEnabled(value); }

QString oTextInputBox::Text() const { return txtText_->text(); }

void oTextInputBox::Text(const QString& text) {
  txtText_->setText(text);
  if (ChecksTextSetByDialog() && !txtText_->hasFocus()) Check();
}

void oTextInputBox::SetTextQuietly(const QString& text) { txtText_->setText(text); }

QSize oTextInputBox::sizeHint() const {
  return {textLeft_ + TwipsToPixelsX(1200, this), txtText_->sizeHint().height()};
}

void oTextInputBox::SetTextLeft(int left) {
  textLeft_ = left;
  txtText_->setGeometry(textLeft_, 0, std::max(0, width() - textLeft_), height());
}

void oTextInputBox::Accept(const QString& text) {
  refused_ = false;
  SetBoxBackColour(txtText_, colours::kWhite);
  if (txtText_->text() != text) txtText_->setText(text);
}

void oTextInputBox::Refuse(bool takeFocus) {
  refused_ = true;
  SetBoxBackColour(txtText_, colours::kRefused);
  if (!takeFocus || !txtText_->isEnabled() || g_takingFocusBack) return;
  // Taken back once the focus has settled where the user sent it.
  QPointer<QLineEdit> box(txtText_);
  QTimer::singleShot(0, txtText_, [box] {
    if (!box || !box->isEnabled() || !box->isVisible()) return;
    g_takingFocusBack = true;
    box->setFocus(Qt::OtherFocusReason);
    g_takingFocusBack = false;
  });
}

void oTextInputBox::focusInEvent(QFocusEvent* event) {
  if (txtText_->isEnabled()) {
    txtText_->setFocus(event->reason());
  } else {
    // A disabled box takes no focus.
    focusNextPrevChild(event->reason() != Qt::BacktabFocusReason);
  }
}

void oTextInputBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SetTextLeft(textLeft_);
}

bool oTextInputBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtText_) {
    switch (event->type()) {
      case QEvent::FocusIn: {
        QPointer<QLineEdit> box(txtText_);
        QTimer::singleShot(0, txtText_, [box] {
          if (box && box->hasFocus()) box->selectAll();
        });
        break;
      }
      case QEvent::FocusOut: {
        // Leaving for a pop-up menu or another program is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Check();
        break;
      }
      case QEvent::KeyPress:
        if (FilterKey(static_cast<QKeyEvent*>(event))) return true;
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
