#include "controls/oDecimalBox.h"

#include "model/values/mdInputNormalise.h"

namespace qv {

oDecimalBox::oDecimalBox(QWidget* parent) : oTextInputBox(QStringLiteral("0.00"), parent) {}

std::optional<std::string> oDecimalBox::Normalised(const QString& text) const {
  const std::string typed = text.toStdString();
  if (!range_.Takes(typed)) return std::nullopt;
  return NormaliseDecimalText(typed);
}

bool oDecimalBox::TextAccepted() const { return Normalised(Text()).has_value(); }

QString oDecimalBox::Expected() const { return QString::fromStdString(range_.Words()); }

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
