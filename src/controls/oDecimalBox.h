#pragma once

#include "controls/oTextInputBox.h"

namespace qv {

/// A box for amounts, rates and percentages: always two decimals ("0.00"
/// when created). "%" and "£" are dropped, an empty box is 0; text set by
/// the dialog is checked at once.
class oDecimalBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oDecimalBox(QWidget* parent = nullptr);
  using oTextInputBox::Text;

 protected:
  bool Check() override;
  bool ChecksTextSetByDialog() const override { return true; }
};

}  // namespace qv
