#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv {

class clsPROReplacement;

/// The editor of one typing replacement of the preferences: the word typed
/// (letters and digits only, unique whatever its case) and the text that
/// replaces it. Save changes the preferences in memory; the preferences
/// dialog writes the file when it closes.
class frmReplacementEdit : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmReplacementEdit(QWidget* parent = nullptr);

  /// The replacement to edit; none makes a new one at Save.
  void Initialise(std::shared_ptr<clsPROReplacement> replacement);

  QLineEdit* InputTextBox() const { return txtInputText_; }
  QPlainTextEdit* OutputTextBox() const { return txtOutputText_; }

  /// The Save and Cancel commands (also the buttons' clicks).
  void Save();
  void Cancel();

 private:
  std::shared_ptr<clsPROReplacement> replacement_;
  QLineEdit* txtInputText_;
  QPlainTextEdit* txtOutputText_;
};

}  // namespace qv
