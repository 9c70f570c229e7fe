#include "controls/oDecimalBox.h"

#include "controls/mdInputNormalise.h"

namespace qv {

oDecimalBox::oDecimalBox(QWidget* parent) : oTextInputBox(QStringLiteral("0.00"), parent) {}

bool oDecimalBox::Check() {
  const std::string typed = Text().toStdString();
  if (auto text = NormaliseDecimalText(typed)) {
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
