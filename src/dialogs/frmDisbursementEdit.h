#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/frmCaseWorkEditor.h"

class QComboBox;

namespace qv {

class clsPROChronologyStep;
class clsPROCounsel;
class clsPRODisbursement;
class clsPROParty;
class oAllPurposeBox;
class oCheckBox;
class oCounselBox;
class oDecimalBox;
class oFrame;

/// The four editors of one disbursement, one for each place disbursements
/// live. They differ only by the table of their kinds (window name, size,
/// and the third tick of the row under the counsel box). The VAT is worked
/// from the amount at the current part's VAT rate, on the Calculate button
/// and when the user chooses a counsel who charges VAT.
class frmDisbursementEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  enum class Kind {
    ChronologyStep,     ///< frmChronologyStepDisbursementEdit
    Party,              ///< frmPartyDisbursementEdit
    OtherDisbursement,  ///< frmOtherDisbursementEdit
    OtherWork,          ///< frmOtherWorkDisbursementEdit
  };

  /// The Precedent H types offered, in order; "Other" is the default.
  static const QStringList& DisbursementTypes();

  /// The VAT on an amount at a VAT rate, r × (a ÷ 100), exactly, as decimal
  /// text with every digit of the product ("2.62500000" for 15.00 at 17.50).
  /// a is the number with which the amount's text begins, as money of four
  /// decimal places; r the number with which the rate's text begins; both
  /// read with "." as the decimal point whatever the locale, a text without
  /// a number counting as 0. Nothing when the amount is beyond money.
  static std::optional<std::string> CalculatedVAT(const std::string& amountText, const std::string& vatRateText);

  explicit frmDisbursementEdit(Kind kind, QWidget* parent = nullptr);
  ~frmDisbursementEdit() override;

  /// A disbursement of a chronology step (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROChronologyStep> step, std::shared_ptr<clsPRODisbursement> disbursement);
  /// A disbursement of a party (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROParty> party, std::shared_ptr<clsPRODisbursement> disbursement);
  /// A disbursement of the current part's other disbursements or other
  /// work, by the editor's kind (none: a new one).
  void Initialise(std::shared_ptr<clsPRODisbursement> disbursement);

  /// Works the VAT from the amount into the VAT box (the Calculate button).
  void Calculate();

  Kind EditorKind() const { return kind_; }

  // The controls (null where the kind has none).
  oAllPurposeBox* DescriptionBox() const { return txtDescription_; }
  oDecimalBox* AmountBox() const { return txtAmount_; }
  oDecimalBox* VATBox() const { return txtVAT_; }
  oCustomButton* CalculateButton() const { return cmdCalculate_; }
  oCounselBox* CounselBox() const { return oCounsel_; }
  oCheckBox* TravelAndWaitingCheck() const { return chkTravelAndWaiting_; }
  oCheckBox* AdditionalLiabilityCheck() const { return chkAdditionalLiability_; }
  oCheckBox* BillFeeCheck() const { return chkBillFee_; }
  oCheckBox* CLSCheck() const { return chkCLS_; }
  QComboBox* TypeList() const { return cmbHBDisbursementType_; }
  oCheckBox* FutureReportCheck() const { return chkFutureReport_; }
  oCheckBox* FutureConferenceCheck() const { return chkFutureConference_; }
  oCheckBox* FutureJointSTMSCheck() const { return chkFutureJointSTMS_; }
  oAllPurposeBox* NotesBox() const { return txtNotes_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  struct Layout;
  static const Layout& LayoutOf(Kind kind);

  oCheckBox* AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top, int labelRight,
                     int labelWidth);
  void OnCounselSelected(const std::shared_ptr<clsPROCounsel>& counsel);

  Kind kind_;
  std::shared_ptr<clsPRODisbursement> disbursement_;
  std::function<std::shared_ptr<clsPRODisbursement>()> addDisbursement_;
  /// Set at the end of Initialise: counsel chosen while the stored values
  /// load leave the stored VAT alone.
  bool initialised_ = false;

  oFrame* bxGeneral_ = nullptr;
  oAllPurposeBox* txtDescription_ = nullptr;
  oDecimalBox* txtAmount_ = nullptr;
  oCustomButton* cmdCalculate_ = nullptr;
  oDecimalBox* txtVAT_ = nullptr;
  oCounselBox* oCounsel_ = nullptr;
  oCheckBox* chkTravelAndWaiting_ = nullptr;
  oCheckBox* chkAdditionalLiability_ = nullptr;
  oCheckBox* chkBillFee_ = nullptr;
  oCheckBox* chkCLS_ = nullptr;
  QComboBox* cmbHBDisbursementType_ = nullptr;
  oCheckBox* chkFutureReport_ = nullptr;
  oCheckBox* chkFutureConference_ = nullptr;
  oCheckBox* chkFutureJointSTMS_ = nullptr;
  oAllPurposeBox* txtNotes_ = nullptr;
};

}  // namespace qv
