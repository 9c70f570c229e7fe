/*
 * Judges and rewrites the typed time through NormaliseTimeText. TextAccepted asks it without
 * touching the box, and Check uses the same answer to put the rewritten time in or to refuse the
 * text, so the two agree on what counts as a time. Typed characters pass through FilterKey first,
 * which lets a listener change or drop them.
 */
#include "controls/oTimeBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "model/values/mdInputNormalise.h"

namespace qv {

oTimeBox::oTimeBox(QWidget* parent) : oTextInputBox(QStringLiteral("00:00"), parent) {}

bool oTimeBox::TextAccepted() const { return NormaliseTimeText(Text().toStdString()).has_value(); }

QString oTimeBox::Expected() const {
  return QString::fromUtf8(kTimeBoxTakes.data(), static_cast<qsizetype>(kTimeBoxTakes.size()));
}

bool oTimeBox::Check() {
  if (auto text = NormaliseTimeText(Text().toStdString())) {
    Accept(QString::fromStdString(*text));
    return true;
  }
  Refuse();
  return false;
}

bool oTimeBox::FilterKey(QKeyEvent* event) {
  // Characters, and the keys that carry a character code: Backspace, Enter, Escape.
  int keyAscii = 0;
  switch (event->key()) {
    case Qt::Key_Backspace: keyAscii = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: keyAscii = 13; break;
    case Qt::Key_Escape: keyAscii = 27; break;
    default: {
      const QString typed = event->text();
      // Arrows, Ctrl combinations and other keys without a single printable character go on to the
      // inner box, and no signal is sent for them.
      if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & Qt::ControlModifier)) return false;
      keyAscii = typed[0].unicode();
    }
  }
  const int original = keyAscii;
  emit KeyPress(keyAscii);
  // The handler writes through the reference, so an unchanged value means the inner box may treat
  // the key as usual.
  if (keyAscii == original) return false;
  // Changed: the box receives the character left in its place, or nothing.
  if (keyAscii >= 32) TextBox()->insert(QString(QChar(keyAscii)));
  return true;
}

bool oTimeBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextBox() && event->type() == QEvent::FocusIn) emit GotFocus();
  return oTextInputBox::eventFilter(watched, event);
}

}  // namespace qv
