#include "controls/oTextInputBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "controls/mdControlLook.h"
#include "services/mdCustomMessages.h"

namespace qv {

namespace {
// True while a refused box is taking the focus back, so that the box it
// takes it from does not fight for it.
bool g_takingFocusBack = false;

// The property that marks a button a click reaches without a check of the
// box it leaves.
constexpr const char* kLeftUnchecked = "qvBoxLeftUnchecked";

bool LeftUnchecked(const QWidget* control) { return control && control->property(kLeftUnchecked).toBool(); }

// A label's text as a field's name: "Hourly:*" is "Hourly".
QString NameFromLabel(QString text) {
  text = text.trimmed();
  while (!text.isEmpty() && (text.endsWith(QLatin1Char('*')) || text.endsWith(QLatin1Char(':'))))
    text.chop(1);
  return text.trimmed();
}

// "txtLettersIn" as "Letters In".
QString NameFromObjectName(const QString& objectName) {
  QString name = objectName.startsWith(QLatin1String("txt")) ? objectName.mid(3) : objectName;
  QString words;
  for (int i = 0; i < name.size(); ++i) {
    if (i > 0 && name[i].isUpper() && name[i - 1].isLower()) words += QLatin1Char(' ');
    words += name[i];
  }
  return words;
}

}  // namespace

oTextInputBox::oTextInputBox(const QString& initialText, QWidget* parent)
    : QWidget(parent), txtText_(new QLineEdit(this)) {
  setFont(WindowFont());
  txtText_->setFont(WindowFont());
  txtText_->setText(initialText);
  SetBoxBackColour(txtText_, colours::kWhite);
  txtText_->installEventFilter(this);
  // Typing, pasting, cutting or undoing; never a text the dialog sets.
  connect(txtText_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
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
  leftUnchecked_ = false;
  typed_ = false;
  txtText_->setText(text);
  if (ChecksTextSetByDialog() && !txtText_->hasFocus()) Check();
}

void oTextInputBox::LeftUncheckedFor(QWidget* button) {
  if (button) button->setProperty(kLeftUnchecked, true);
}

QString oTextInputBox::FieldName() const {
  if (!fieldName_.isEmpty()) return fieldName_;
  // The label on the box's row to its left, in the box's own panel or the
  // nearest one around it that holds one (a box beside a tick takes the
  // tick's label).
  for (const QWidget* holder = parentWidget(); holder; holder = holder->isWindow() ? nullptr : holder->parentWidget()) {
    const QRect box(mapTo(holder, QPoint(0, 0)), size());
    const QLabel* nearest = nullptr;
    for (const QLabel* label : holder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QRect at = label->geometry();
      const int middle = at.center().y();
      if (middle < box.top() || middle > box.bottom() || at.right() > box.left() + 2) continue;
      // A sign beside the box ("£") names nothing.
      if (!NameFromLabel(label->text()).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) continue;
      if (!nearest || at.right() > nearest->geometry().right()) nearest = label;
    }
    if (nearest) return NameFromLabel(nearest->text());
  }
  return NameFromObjectName(objectName());
}

void oTextInputBox::SayRefused() const {
  ShowCustomMessage(std::string(typed_ ? "The value entered for " : "The value stored for ") +
                        FieldName().toStdString() + " cannot be used.\r\n\r\nPlease enter " + Expected().toStdString() +
                        ".",
                    "Invalid Entry", MessageButtons::OK, MessageCategory::Notice);
}

void oTextInputBox::SetTextQuietly(const QString& text) {
  leftUnchecked_ = false;
  txtText_->setText(text);
}

QSize oTextInputBox::sizeHint() const {
  return {textLeft_ + TwipsToPixelsX(1200, this), txtText_->sizeHint().height()};
}

void oTextInputBox::SetTextLeft(int left) {
  textLeft_ = left;
  txtText_->setGeometry(textLeft_, 0, std::max(0, width() - textLeft_), height());
}

void oTextInputBox::Accept(const QString& text) {
  refused_ = false;
  leftRefused_ = false;
  leftUnchecked_ = false;
  SetBoxBackColour(txtText_, colours::kWhite);
  if (txtText_->text() != text) txtText_->setText(text);
}

void oTextInputBox::Refuse(bool takeFocus) {
  refused_ = true;
  leftUnchecked_ = false;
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
        leftRefused_ = false;
        QPointer<QLineEdit> box(txtText_);
        QTimer::singleShot(0, txtText_, [box] {
          if (box && box->hasFocus()) box->selectAll();
        });
        break;
      }
      case QEvent::FocusOut: {
        // Leaving for a pop-up menu or another program is not leaving the
        // box. A click on Cancel or Save leaves it unchecked: Cancel drops
        // the text, Save checks it with the others and names a wrong one
        // (the focus is already on its way to the button).
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool clickedAway = reason == Qt::MouseFocusReason && LeftUnchecked(QApplication::focusWidget());
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
        if (clickedAway) {
          leftUnchecked_ = true;
        } else if (!Check()) {
          leftRefused_ = true;
        }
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
