#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROCommsCounter;
class oIntegerBox;

/// The typed counts of one fee earner's communications with one party: its
/// calls, letters in and letters out. Each box takes a whole number from 0
/// to 2,147,483,647; anything else (a negative number, a fraction, a number
/// beyond the range, no number) turns it pale pink when the user leaves it,
/// and Save then writes nothing and names the box.
class frmPartyCorrespondences : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  /// Which box takes the focus when the window is activated.
  enum FocusBox { kCalls = 1, kLettersIn = 2, kLettersOut = 3 };

  explicit frmPartyCorrespondences(QWidget* parent = nullptr);

  /// The counter edited and the box to focus (another value: none).
  void Initialise(std::shared_ptr<clsPROCommsCounter> counter, int focusBox);

  oIntegerBox* CallsBox() const { return txtCalls_; }
  oIntegerBox* LettersInBox() const { return txtLettersIn_; }
  oIntegerBox* LettersOutBox() const { return txtLettersOut_; }

 protected:
  void StoreEntry() override;
  void changeEvent(QEvent* event) override;

 private:
  oIntegerBox* AddCountBox(QWidget* parent, const QString& name, const QString& label, int left);
  void FocusChosenBox();

  std::shared_ptr<clsPROCommsCounter> counter_;
  int focusBox_ = 0;
  oIntegerBox* txtCalls_;
  oIntegerBox* txtLettersIn_;
  oIntegerBox* txtLettersOut_;
};

}  // namespace qv
