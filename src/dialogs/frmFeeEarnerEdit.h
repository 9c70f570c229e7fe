#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROFeeEarner;
class oAllPurposeBox;
class oFeeEarnerGroupCombo;

/// The editor of one fee earner of the open bill: its reference and group.
class frmFeeEarnerEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmFeeEarnerEdit(QWidget* parent = nullptr);

  /// The fee earner to edit; none: a new one, in the bill's first group
  /// until another is picked, added to the bill on Save.
  void Initialise(std::shared_ptr<clsPROFeeEarner> feeEarner);

  oAllPurposeBox* ReferenceBox() const { return txtReference_; }
  oFeeEarnerGroupCombo* GroupCombo() const { return cmbGroup_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROFeeEarner> feeEarner_;
  oAllPurposeBox* txtReference_;
  oFeeEarnerGroupCombo* cmbGroup_;
};

}  // namespace qv
