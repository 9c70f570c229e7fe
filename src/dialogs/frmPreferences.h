#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/ShortenedLineEdit.h"
#include "controls/ShortenedNameCombo.h"
#include "dialogs/frmCaseWorkForm.h"

class QComboBox;

namespace qv {

class CaseWorkList;
class oAllPurposeBox;
class oCheckBox;
class oContentSwitcher;
class oCustomButton;
class oDecimalBox;
class oIntegerBox;
class oSGrid;
class oTypeAheadBox;

/// The preferences: five pages on an accordion (General Settings, Quick
/// Add Parties, Replacements, Rate Sets, Certificate Sets). The lists of
/// the last three change through their editors at once; the first two
/// pages are stored at Close, which also writes the preferences file.
/// There is no other way out.
class frmPreferences : public frmCaseWorkForm {
  Q_OBJECT
 public:
  enum Page { GeneralSettings = 1, QuickAddParties, Replacements, RateSets, CertificateSets };

  explicit frmPreferences(QWidget* parent = nullptr);

  /// A new preferences dialog, loaded and open on a page, ready to be shown
  /// modally (the opener that controls reach through the dialog openers).
  static std::unique_ptr<IModalDialog> OpenOnPage(int page);

  oContentSwitcher* Switcher() const { return oPreferencesSwitcher_; }
  oDecimalBox* DefaultVATRateBox() const { return txtDefaultVATRate_; }
  ShortenedNameCombo* BillFontNameBox() const { return txtBillFontName_; }
  oIntegerBox* BillFontSizeBox() const { return txtBillFontSize_; }
  oIntegerBox* NarrativeFontSizeBox() const { return txtNarrativeFontSize_; }
  oTypeAheadBox* DefaultMainItemHeaderBox() const { return txtDefaultMainItemHeader_; }
  oCheckBox* AutoBackupCheck() const { return chkAutoBackup_; }
  ShortenedLineEdit* AutoBackupPathBox() const { return txtAutoBackupPath_; }
  oCustomButton* AutoBackupPathBrowseButton() const { return cmdAutoBackupPathBrowse_; }
  oAllPurposeBox* QuickAddPartiesBox() const { return txtQuickAddParties_; }
  oSGrid* ReplacementsGrid() const { return sgReplacements_; }
  oSGrid* RateSetsGrid() const { return sgRateSets_; }
  oSGrid* CertificateSetsGrid() const { return sgCertificateSets_; }
  CaseWorkList* ReplacementsList() const { return replacementsList_; }
  CaseWorkList* RateSetsList() const { return rateSetsList_; }
  CaseWorkList* CertificateSetsList() const { return certificateSetsList_; }

  /// The Browse and Close commands (also the buttons' clicks).
  void BrowseAutoBackupPath();
  void Close();

 protected:
  void Form_Load() override;

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildQuickAddPartiesPage();
  /// A page of one list: its grid, the grid's shared commands and "Add".
  QWidget* BuildListPage(const QString& pageName, const QString& gridName, const QString& addName,
                         const QString& menuName, oSGrid*& grid, CaseWorkList*& list, const std::string& noun,
                         std::function<long()> count, std::function<void(long)> openEditor,
                         std::function<void(long)> deleteAt);
  /// A font-size box whose text is no whole number is marked; false then.

  oContentSwitcher* oPreferencesSwitcher_;
  oDecimalBox* txtDefaultVATRate_;
  ShortenedNameCombo* txtBillFontName_;
  oIntegerBox* txtBillFontSize_;
  oIntegerBox* txtNarrativeFontSize_;
  oTypeAheadBox* txtDefaultMainItemHeader_;
  oCheckBox* chkDefaultToTTA_;
  oCheckBox* chkAutoRefreshPreview_;
  oCheckBox* chkPlaySound_;
  oCheckBox* chkLog_;
  oCheckBox* chkAutoBackup_;
  ShortenedLineEdit* txtAutoBackupPath_;
  oCustomButton* cmdAutoBackupPathBrowse_;
  oCheckBox* chkAutoDeleteBackups_;
  oAllPurposeBox* txtQuickAddParties_;
  oSGrid* sgReplacements_ = nullptr;
  oSGrid* sgRateSets_ = nullptr;
  oSGrid* sgCertificateSets_ = nullptr;
  CaseWorkList* replacementsList_ = nullptr;
  CaseWorkList* rateSetsList_ = nullptr;
  CaseWorkList* certificateSetsList_ = nullptr;
};

}  // namespace qv
