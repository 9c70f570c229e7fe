/*
 * Keeps or refuses typed text through one private step, which goes by the field's range when one
 * is set, so the acceptance test and the check agree.
 */
#include "controls/oIntegerBox.h"

#include "model/values/mdInputNormalise.h"

namespace qv {

oIntegerBox::oIntegerBox(QWidget* parent) : oTextInputBox(QStringLiteral("0"), parent) {}

std::optional<std::string> oIntegerBox::Normalised() const {
  const std::string typed = Text().toStdString();
  return range_ ? range_->Stored(typed) : NormaliseIntegerText(typed);
}

bool oIntegerBox::TextAccepted() const { return Normalised().has_value(); }

QString oIntegerBox::Expected() const {
  return range_ ? QString::fromStdString(range_->Words()) : QStringLiteral("a number");
}

bool oIntegerBox::Check() {
  // An empty string would still count as taken; only a missing value refuses.
  if (auto text = Normalised()) {
    Accept(QString::fromStdString(*text));
    return true;
  }
  Refuse();
  return false;
}

}  // namespace qv
