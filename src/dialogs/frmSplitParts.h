#pragma once

#include <memory>
#include <vector>

#include "dialogs/frmCaseWorkForm.h"

class QComboBox;

namespace qv {

class clsPROPart;
class oContentSwitcher;
class oDateBox;
class oFeeEarnerGroupCombo;

/// Takes work out of the selected parts into one new part at the end of
/// the bill: by date, the CLS work, or one fee-earner group's work. The
/// split cannot be undone, so it is confirmed first.
class frmSplitParts : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmSplitParts(QWidget* parent = nullptr);

  /// The parts to split, the first of them giving the new part's VAT.
  void Initialise(std::vector<std::shared_ptr<clsPROPart>> selectedParts);
  /// Runs the chosen split after the question, then closes.
  void ApplySplit();

  QComboBox* SplitByList() const { return cmbSplitBy_; }
  oContentSwitcher* Switcher() const { return oSplitSetup_; }
  oDateBox* SplitDateBox() const { return txtSplitDate_; }
  oFeeEarnerGroupCombo* FeeEarnerGroupPicker() const { return cmbFeeEarnerGroup_; }
  oCustomButton* ApplySplitButton() const { return cmdApplySplit_; }

 protected:
  void Form_Load() override;

 private:
  std::vector<std::shared_ptr<clsPROPart>> selectedParts_;
  QComboBox* cmbSplitBy_;
  oContentSwitcher* oSplitSetup_;
  oDateBox* txtSplitDate_;
  oFeeEarnerGroupCombo* cmbFeeEarnerGroup_;
  oCustomButton* cmdApplySplit_;
};

}  // namespace qv
