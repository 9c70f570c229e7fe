#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QLabel;

namespace qv {

class PickerList;
class clsPROBill;
class clsPROCounsel;
class oCheckBox;
class oCustomButton;
class oDecimalBox;

/// The block of a disbursement editor that says whether the disbursement is
/// a counsel's fee, which of the bill's counsel earned it, whether counsel's
/// success fee applies and whether its VAT takes a rate of its own. Counsel
/// can be added or edited on the spot through the counsel editor, once the
/// program has registered one.
class oCounselBox : public QWidget {
  Q_OBJECT
 public:
  /// Sizes in twips.
  static constexpr int kWidth = 5535;
  static constexpr int kHeight = 975;

  /// Fills the list from the bill's counsel (none: an empty list).
  explicit oCounselBox(std::shared_ptr<clsPROBill> bill, QWidget* parent = nullptr);

  bool Counsel() const;
  void Counsel(bool value);
  bool SuccessFee() const;
  void SuccessFee(bool value);
  bool OverrideSuccessFeeVAT() const;
  void OverrideSuccessFeeVAT(bool value);
  QString SuccessFeeVATRate() const;
  void SuccessFeeVATRate(const QString& rate);
  /// Empty while the counsel box is unticked or nothing is selected.
  std::string CounselUniqueID() const;
  /// The empty ID, or one naming no counsel of the bill, changes nothing.
  void CounselUniqueID(const std::string& uniqueID);

  /// Adds a counsel through the counsel editor, then fills the list again.
  void AddCounsel();
  /// Edits the chosen counsel through the counsel editor, then fills the
  /// list again.
  void EditCounsel();

  oCheckBox* CounselCheck() const { return chkCounsel_; }
  oCheckBox* SuccessFeeCheck() const { return chkSuccessFee_; }
  oCheckBox* OverrideCheck() const { return chkOverrideSuccessFeeVAT_; }
  oDecimalBox* RateBox() const { return txtSuccessFeeVATRate_; }
  PickerList* List() const { return cmbCounsel_; }
  oCustomButton* EditButton() const { return cmdEdit_; }
  oCustomButton* AddButton() const { return cmdNew_; }

 signals:
  void CounselSelected(std::shared_ptr<clsPROCounsel> counsel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<clsPROCounsel> SelectedCounsel() const;
  void OnCounselTicked(bool value);
  void OnEntrySelected();
  void OnSuccessFeeTicked(bool value);
  void OnOverrideTicked(bool value);
  void Refill();
  void EnableEdit(bool value);
  void LayOut();

  std::shared_ptr<clsPROBill> bill_;
  oCheckBox* chkCounsel_;
  PickerList* cmbCounsel_;
  oCustomButton* cmdEdit_;
  oCustomButton* cmdNew_;
  oCheckBox* chkSuccessFee_;
  oCheckBox* chkOverrideSuccessFeeVAT_;
  oDecimalBox* txtSuccessFeeVATRate_;
  QLabel* lblCounsel_;
  QLabel* lblSuccessFee_;
  QLabel* lblOverride_;
  QLabel* lblPercent_;
  /// The item value selected before the last refill (empty at first).
  QString rememberedItem_;
};

}  // namespace qv
