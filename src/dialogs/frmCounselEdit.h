#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

class QComboBox;

namespace qv {

class clsPROBill;
class clsPROCounsel;
class oAllPurposeBox;
class oCheckBox;
class oDecimalBox;

/// The editor of one counsel of a bill: the name, VAT, the success fee and
/// its rate, and the details of the counsel's Precedent H budget. Each of
/// the types "Leading" and "Junior" is offered only while no other counsel
/// of the bill holds it.
class frmCounselEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmCounselEdit(QWidget* parent = nullptr);

  /// Makes this the counsel editor that the disbursement editors' counsel
  /// box opens.
  static void Register();

  /// The bill and its counsel to edit; none: a new counsel, added to the
  /// bill on Save.
  void Initialise(std::shared_ptr<clsPROBill> bill, std::shared_ptr<clsPROCounsel> counsel);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oCheckBox* VATCheck() const { return chkVAT_; }
  oCheckBox* SuccessFeeCheck() const { return chkSuccessFee_; }
  oDecimalBox* SuccessFeeRateBox() const { return txtSuccessFeeRate_; }
  QComboBox* CounselTypeList() const { return cmbHBCounselType_; }
  QComboBox* YearsSinceCalledList() const { return cmbHBYearsSinceCalled_; }
  oDecimalBox* HourlyRateBox() const { return txtHBHourlyRate_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  bool CounselTypeInUse(const std::string& type) const;

  std::shared_ptr<clsPROBill> bill_;
  std::shared_ptr<clsPROCounsel> counsel_;
  oAllPurposeBox* txtName_;
  oCheckBox* chkVAT_;
  oCheckBox* chkSuccessFee_;
  oDecimalBox* txtSuccessFeeRate_;
  QComboBox* cmbHBCounselType_;
  QComboBox* cmbHBYearsSinceCalled_;
  oDecimalBox* txtHBHourlyRate_;
};

}  // namespace qv
