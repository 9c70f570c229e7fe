#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROFeeEarnerGroup;
class oAllPurposeBox;
class oCheckBox;
class oDecimalBox;
class oFeeEarnerGroupCombo;
class oTypeAheadBox;

/// The editor of one fee-earner group of the open bill: its reference and
/// name, whether either is left out of the bill, the group whose rates price
/// its work on the CLS schedule, whether CLS rates apply and its
/// enhancement. The name box suggests the names of the bill's groups.
class frmFeeEarnerGroupEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmFeeEarnerGroupEdit(QWidget* parent = nullptr);

  /// The group to edit; none: a new group, added to the bill on Save.
  void Initialise(std::shared_ptr<clsPROFeeEarnerGroup> group);

  oAllPurposeBox* ReferenceBox() const { return txtReference_; }
  oTypeAheadBox* NameBox() const { return txtName_; }
  oCheckBox* OmitReferenceCheck() const { return chkOmitReferenceFromBill_; }
  oCheckBox* OmitNameCheck() const { return chkOmitNameFromBill_; }
  oFeeEarnerGroupCombo* CLSScheduleGroupCombo() const { return cmbCLSScheduleGroup_; }
  oCheckBox* CLSCheck() const { return chkCLS_; }
  oCheckBox* EnhanceCheck() const { return chkEnhance_; }
  oDecimalBox* EnhancementRateBox() const { return txtEnhancementRate_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  void OnEnhanceTicked(bool value);
  oCheckBox* AddTick(QWidget* parent, const QString& name, const QString& label, int top);

  std::shared_ptr<clsPROFeeEarnerGroup> group_;
  oAllPurposeBox* txtReference_;
  oTypeAheadBox* txtName_;
  oCheckBox* chkOmitReferenceFromBill_;
  oCheckBox* chkOmitNameFromBill_;
  oFeeEarnerGroupCombo* cmbCLSScheduleGroup_;
  oCheckBox* chkCLS_;
  oCheckBox* chkEnhance_;
  oDecimalBox* txtEnhancementRate_;
};

}  // namespace qv
