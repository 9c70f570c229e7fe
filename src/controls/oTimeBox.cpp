#include "controls/oTimeBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "controls/mdInputNormalise.h"

namespace qv {

oTimeBox::oTimeBox(QWidget* parent) : oTextInputBox(QStringLiteral("00:00"), parent) {}

bool oTimeBox::Check() {
  if (auto text = NormaliseTimeText(Text().toStdString())) {
    Accept(QString::fromStdString(*text));
    return true;
  }
  Refuse();
  return false;
}

bool oTimeBox::FilterKey(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() != 1 || !typed[0].isPrint()) return false;
  int keyAscii = typed[0].unicode();
  const int original = keyAscii;
  emit KeyPress(keyAscii);
  if (keyAscii == original) return false;
  if (keyAscii > 0) TextBox()->insert(QString(QChar(keyAscii)));
  return true;
}

bool oTimeBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextBox() && event->type() == QEvent::FocusIn) emit GotFocus();
  return oTextInputBox::eventFilter(watched, event);
}

}  // namespace qv
