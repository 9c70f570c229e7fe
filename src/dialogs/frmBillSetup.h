#pragma once

#include <QString>
#include <map>
#include <string>

#include "dialogs/frmCaseWorkForm.h"

class QComboBox;
class QRadioButton;

namespace qv {

class CaseWorkList;
class oAllPurposeBox;
class oCheckBox;
class oContentSwitcher;
class oSGrid;

/// The bill's settings on eight pages: bill type and column order, the
/// rates-applied block, layout, formatting, main-item and legal-aid
/// options, the Precedent H estimate and its budget sections, and notes.
///
/// The settings are copied into the controls when the dialog loads and
/// written back, all of them, only by Close, its one exit. Budget sections
/// are changed in the bill at once.
class frmBillSetup : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmBillSetup(QWidget* parent = nullptr);

  /// Checks the two required headers and writes every setting into the
  /// bill, then closes; an empty header keeps the dialog open.
  void CloseSetup();
  /// The sections page's Delete (menu entry and Delete key).
  void DeleteSection();

  QComboBox* BillTypeList() const { return cmbBillType_; }
  QComboBox* ColumnOrderList() const { return cmbColumnOrder_; }
  /// The tick of a Boolean setting, by its property name.
  oCheckBox* Tick(const std::string& property) const;
  /// The box of a text setting, by its property name.
  oAllPurposeBox* TextBox(const std::string& property) const;
  QRadioButton* DocumentItemFormatOption(int index) const { return optDocumentItemFormat_[index]; }
  oSGrid* SectionsGrid() const { return sgPrecedentHBSections_; }
  oContentSwitcher* Switcher() const { return oBillSetupSwitcher_; }
  oCustomButton* CloseButton() const { return cmdClose_; }
  oCustomButton* AddSectionButton() const { return cmdAddPrecedentHBSection_; }

 protected:
  void Form_Load() override;

 private:
  void BuildPages();
  void BillTypeChanged();
  void TickChanged(const std::string& property, bool ticked);

  oContentSwitcher* oBillSetupSwitcher_;
  QComboBox* cmbBillType_ = nullptr;
  QComboBox* cmbColumnOrder_ = nullptr;
  QRadioButton* optDocumentItemFormat_[2] = {nullptr, nullptr};
  std::map<std::string, oCheckBox*> ticks_;
  std::map<std::string, oAllPurposeBox*> texts_;
  oSGrid* sgPrecedentHBSections_ = nullptr;
  CaseWorkList* sections_ = nullptr;
  oCustomButton* cmdAddPrecedentHBSection_ = nullptr;
  oCustomButton* cmdClose_ = nullptr;
};

}  // namespace qv
