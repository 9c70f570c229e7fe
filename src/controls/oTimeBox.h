#pragma once

#include "controls/oTextInputBox.h"

namespace qv {

/// A box for a time of work, shown as hh:mm ("00:00" when created). Takes
/// "1:30", "1.5" (hours and a fraction) or "90" (minutes); minutes over 59
/// are carried into the hours.
class oTimeBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oTimeBox(QWidget* parent = nullptr);

  /// Checks the text now; true when it was a time (now hh:mm).
  bool ForceFormat() { return Check(); }

  bool TextAccepted() const override;
  QString Expected() const override;

 signals:
  /// Every character typed, before the box takes it. What the handler leaves
  /// in keyAscii is what the box receives; 0 drops the key.
  void KeyPress(int& keyAscii);
  /// The inner box got the focus (the multiple time input makes its add
  /// button the default then).
  void GotFocus();

 protected:
  bool Check() override;
  bool FilterKey(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qv
