#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class frmCertificateSets;
class oCheckBox;
class oContentSwitcher;
class oTypeAheadBox;

/// The data of the court forms N252 and N258a of the open bill, on two
/// panels that follow the "N252:" and "N258a:" ticks (a click on a panel's
/// caption opens nothing). Every field is read from the bill at each
/// opening and written back, changed or not, by Close, the only way out;
/// Close writes nothing while a fee or the court time holds a value its
/// box refuses.
/// "Certificates" shows the list of the bill's certificate sets.
class frmCourtForms : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmCourtForms(QWidget* parent = nullptr);
  ~frmCourtForms() override;

  oContentSwitcher* FormSwitcher() const { return oFormSwitcher_; }
  /// A control of the dialog by its name (chkN252, txtN258aFee ...).
  QWidget* Control(const QString& name) const;
  oCheckBox* Tick(const QString& name) const;
  oTypeAheadBox* TypeAhead(const QString& name) const;

  /// The buttons' commands.
  void ShowCertificates();
  void Close();

 protected:
  void Form_Load() override;

 private:
  void Pair(const QString& first, const QString& second, int firstPanel, int secondPanel);
  void LoadSuggestions();

  oContentSwitcher* oFormSwitcher_;
  std::vector<QWidget*> controls_;
  std::unique_ptr<frmCertificateSets> certificateSets_;
};

}  // namespace qv
