#include "controls/oIntegerBox.h"

#include "model/values/mdInputNormalise.h"

namespace qv {

oIntegerBox::oIntegerBox(QWidget* parent) : oTextInputBox(QStringLiteral("0"), parent) {}

bool oIntegerBox::TextAccepted() const {
  const std::string typed = Text().toStdString();
  return range_ ? range_->Takes(typed) : NormaliseIntegerText(typed).has_value();
}

QString oIntegerBox::Expected() const {
  return range_ ? QString::fromStdString(range_->Words()) : QStringLiteral("a number");
}

bool oIntegerBox::Check() {
  if (TextAccepted()) {
    Accept(QString::fromStdString(*NormaliseIntegerText(Text().toStdString())));
    return true;
  }
  Refuse();
  return false;
}

}  // namespace qv
