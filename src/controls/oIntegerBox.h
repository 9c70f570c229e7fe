#pragma once

#include "controls/oTextInputBox.h"

namespace qv {

/// A box for counts ("0" when created): blanks dropped, an empty box is 0,
/// a number kept as typed. Checked only when the user leaves it.
class oIntegerBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oIntegerBox(QWidget* parent = nullptr);

 protected:
  bool Check() override;
};

}  // namespace qv
