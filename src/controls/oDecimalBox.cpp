#include "controls/oDecimalBox.h"

#include "controls/mdInputNormalise.h"

namespace qv {

oDecimalBox::oDecimalBox(QWidget* parent)
    : oTextInputBox(QStringLiteral("0.00"), parent),
      minimum_(-*Money::Parse(kLargestBoxAmount)),
      maximum_(*Money::Parse(kLargestBoxAmount)) {}

void oDecimalBox::Range(std::optional<Money> minimum, std::optional<Money> maximum) {
  if (minimum) minimum_ = *minimum;
  if (maximum) maximum_ = *maximum;
}

std::optional<std::string> oDecimalBox::Normalised(const QString& text) const {
  auto normal = NormaliseDecimalText(text.toStdString());
  if (!normal) return std::nullopt;
  const std::optional<Money> value = Money::Parse(*normal);
  if (!value || *value < minimum_ || *value > maximum_) return std::nullopt;
  return normal;
}

bool oDecimalBox::TextAccepted() const { return Normalised(Text()).has_value(); }

QString oDecimalBox::Expected() const {
  return QStringLiteral("a number from %1 to %2")
      .arg(QString::fromStdString(minimum_.ToGrouped(2)), QString::fromStdString(maximum_.ToGrouped(2)));
}

bool oDecimalBox::Check() {
  if (auto text = Normalised(Text())) {
    Accept(QString::fromStdString(*text));
    return true;
  }
  // The text keeps what was typed, less "%" and "£".
  QString kept = Text();
  kept.remove(QLatin1Char('%')).remove(QChar(0x00A3));
  SetTextQuietly(kept);
  Refuse();
  return false;
}

}  // namespace qv
