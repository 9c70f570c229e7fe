#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmCaseWorkEditor.h"

class QComboBox;

namespace qv {

class clsPROPart;
class oAllPurposeBox;
class oCheckBox;
class oContentSwitcher;
class oDecimalBox;
class oPrecedentHBSectionCombo;
class oTypeAheadBox;

/// The editor of one part of the open bill, on six pages: general settings,
/// the solicitor, rates, limits, fixed recoverable costs and the Precedent H
/// options. A new part is edited detached from the bill and joins it as the
/// last part only on Save. The part's enhancements and split parties are
/// kept from the Rates page and written at once; Cancel does not undo them.
/// The solicitor page offers the solicitors' database as the name is typed
/// and can add the part's solicitor to it.
class frmPartEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmPartEdit(QWidget* parent = nullptr);

  /// The part to edit, or none for a new one.
  void Initialise(std::shared_ptr<clsPROPart> part);

  /// Adds the solicitor boxes to the solicitors' database, after the
  /// questions.
  void SaveToSolicitorsDatabase();
  /// Fills the solicitor boxes from the solicitor at a position of the
  /// database (the tag of a picked suggestion) and moves on to the reference.
  void PickSolicitor(long position);
  void DefineEnhancements();
  void DefineSplitParties();

  /// The part edited (a new part stays detached until Save).
  const std::shared_ptr<clsPROPart>& Part() const { return part_; }
  oContentSwitcher* Switcher() const { return oPartSetupSwitcher_; }
  /// The tick, decimal box or text box bound to a property of the part.
  oCheckBox* Tick(const std::string& property) const;
  oDecimalBox* DecimalBox(const std::string& property) const;
  oAllPurposeBox* TextBox(const std::string& property) const;
  oTypeAheadBox* SolicitorNameBox() const { return txtSolicitorName_; }
  oTypeAheadBox* SolicitorReferenceBox() const { return txtSolicitorReference_; }
  QComboBox* DefaultFeeEarnerList() const { return cmbDefaultFeeEarner_; }
  oPrecedentHBSectionCombo* SectionPicker() const { return cmbPrecedentHBSection_; }
  QComboBox* WorkTypeList() const { return cmbHBWorkType_; }
  oCustomButton* SaveToSolicitorsButton() const { return cmdSaveToSolicitorsDatabase_; }
  oCustomButton* DefineEnhancementsButton() const { return cmdDefineEnhancements_; }
  oCustomButton* DefineSplitPartiesButton() const { return cmdDefineSplitParties_; }

 protected:
  void Form_Load() override;
  void StoreEntry() override;

 private:
  void BuildPages();
  void TickClicked(const std::string& property, bool ticked);
  void FillSolicitorSuggestions();
  /// The text of a solicitor box, by the part's property name.
  QString SolicitorText(const std::string& property) const;

  std::shared_ptr<clsPROPart> part_;
  oContentSwitcher* oPartSetupSwitcher_ = nullptr;
  std::map<std::string, oCheckBox*> ticks_;
  std::map<std::string, oDecimalBox*> decimals_;
  std::map<std::string, oAllPurposeBox*> texts_;
  oTypeAheadBox* txtSolicitorName_ = nullptr;
  oTypeAheadBox* txtSolicitorReference_ = nullptr;
  QComboBox* cmbDefaultFeeEarner_ = nullptr;
  /// The UniqueIDs of the fee earners of the default list, in its order
  /// after "None".
  std::vector<std::string> feeEarnerIDs_;
  oPrecedentHBSectionCombo* cmbPrecedentHBSection_ = nullptr;
  QComboBox* cmbHBWorkType_ = nullptr;
  oCustomButton* cmdSaveToSolicitorsDatabase_ = nullptr;
  oCustomButton* cmdDefineEnhancements_ = nullptr;
  oCustomButton* cmdDefineSplitParties_ = nullptr;
};

}  // namespace qv
