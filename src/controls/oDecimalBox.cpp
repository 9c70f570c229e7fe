/*
 * Lets the field's range decide on the text through Normalised: TextAccepted only asks whether a
 * stored form exists, while Check also puts that form in the box or marks the text as refused.
 */
#include "controls/oDecimalBox.h"

namespace qv {

oDecimalBox::oDecimalBox(QWidget* parent) : oTextInputBox(QStringLiteral("0.00"), parent) {}

std::optional<std::string> oDecimalBox::Normalised(const QString& text) const {
  return range_.Stored(text.toStdString());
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
