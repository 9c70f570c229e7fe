#include "controls/oIntegerBox.h"

#include <QLocale>

#include "controls/mdInputNormalise.h"

namespace qv {

namespace {

// "1,638": grouped in thousands, en-GB whatever the machine's locale.
QString Grouped(std::int32_t value) { return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(value); }

}  // namespace

oIntegerBox::oIntegerBox(QWidget* parent) : oTextInputBox(QStringLiteral("0"), parent) {}

bool oIntegerBox::TextAccepted() const {
  const auto text = NormaliseIntegerText(Text().toStdString());
  if (!text) return false;
  if (!rule_ || !rule_->read) return true;
  const std::optional<std::int32_t> value = rule_->read(*text);
  return value && *value >= rule_->minimum && *value <= rule_->maximum;
}

QString oIntegerBox::Expected() const {
  if (!rule_) return QStringLiteral("a number");
  return QStringLiteral("a whole number from %1 to %2").arg(Grouped(rule_->minimum), Grouped(rule_->maximum));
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
