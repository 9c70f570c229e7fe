#include "controls/oIntegerBox.h"

#include "controls/mdInputNormalise.h"

namespace qv {

oIntegerBox::oIntegerBox(QWidget* parent) : oTextInputBox(QStringLiteral("0"), parent) {}

bool oIntegerBox::Check() {
  if (auto text = NormaliseIntegerText(Text().toStdString())) {
    Accept(QString::fromStdString(*text));
    return true;
  }
  Refuse();
  return false;
}

}  // namespace qv
