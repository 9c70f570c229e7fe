#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROBill;
class clsPROPrecedentHBSection;
class oAllPurposeBox;
class oCheckBox;

/// The editor of one phase of a bill's costs budget: its name, assumptions,
/// explanation of disbursements and settlement options.
class frmPrecedentHBSectionEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmPrecedentHBSectionEdit(QWidget* parent = nullptr);

  /// The bill the section belongs to, and the section (none: a new one,
  /// added to the bill only on Save).
  void Initialise(std::shared_ptr<clsPROBill> bill, std::shared_ptr<clsPROPrecedentHBSection> section);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oAllPurposeBox* AssumptionsBox() const { return txtAssumptions_; }
  oAllPurposeBox* ExplanationOfDisbursementsBox() const { return txtExplanationOfDisbursements_; }
  oCheckBox* NegotiationCheck() const { return chkNegotiation_; }
  oCheckBox* MediationCheck() const { return chkMediation_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  oCheckBox* AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top);

  std::shared_ptr<clsPROBill> bill_;
  std::shared_ptr<clsPROPrecedentHBSection> section_;
  oAllPurposeBox* txtName_;
  oAllPurposeBox* txtAssumptions_;
  oAllPurposeBox* txtExplanationOfDisbursements_;
  oCheckBox* chkNegotiation_;
  oCheckBox* chkMediation_;
};

}  // namespace qv
