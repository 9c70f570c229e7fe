#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROChronologyStep;
class clsPROSuccessFee;
class oAllPurposeBox;
class oDecimalBox;

/// The editor of one success fee of a chronology step
/// (frmChronologyStepSuccessFeeEdit): a description and its base costs.
class frmSuccessFeeEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmSuccessFeeEdit(QWidget* parent = nullptr);

  /// The step that owns (or will own) the fee, and the fee (none: a new
  /// one, added to the step on Save; the step may not be in its part yet).
  void Initialise(std::shared_ptr<clsPROChronologyStep> step, std::shared_ptr<clsPROSuccessFee> successFee);

  oAllPurposeBox* DescriptionBox() const { return txtDescription_; }
  oDecimalBox* BaseCostsBox() const { return txtBaseCosts_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROChronologyStep> step_;
  std::shared_ptr<clsPROSuccessFee> successFee_;
  oAllPurposeBox* txtDescription_;
  oDecimalBox* txtBaseCosts_;
};

}  // namespace qv
