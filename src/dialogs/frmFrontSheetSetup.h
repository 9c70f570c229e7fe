#pragma once

#include <QString>
#include <array>

#include "dialogs/frmCaseWorkForm.h"

class QMenu;

namespace qv {

class CaseWorkList;
class oAllPurposeBox;
class oContentSwitcher;
class oSGrid;

/// The cover sheets of the open bill: the header, court and claim-number
/// lines (written by Close, the only way out), the case parties, and the
/// lines of the front sheet, the CLS schedule front sheet and the back
/// sheet, each list on a panel of its own. Lines and case parties go into
/// the bill at once as they are added, edited, moved, duplicated or
/// deleted.
class frmFrontSheetSetup : public frmCaseWorkForm {
  Q_OBJECT
 public:
  /// The three sheets, in panel order.
  enum Sheet { FrontSheet = 0, CLSScheduleFrontSheet = 1, BackSheet = 2 };

  explicit frmFrontSheetSetup(QWidget* parent = nullptr);

  oContentSwitcher* SheetSwitcher() const { return oSheetSwitcher_; }
  oAllPurposeBox* HeaderBox() const { return txtFrontSheetHeader_; }
  oAllPurposeBox* CourtBox() const { return txtCourt_; }
  oAllPurposeBox* ClaimNumberBox() const { return txtClaimNumber_; }
  oSGrid* CasePartiesGrid() const { return sgCaseParties_; }
  CaseWorkList* CaseParties() const { return caseParties_; }
  oSGrid* SheetGrid(Sheet sheet) const { return sheets_[sheet].grid; }
  CaseWorkList* SheetList(Sheet sheet) const { return sheets_[sheet].list; }
  QMenu* AddMenu() const { return mnuAdd_; }
  QMenu* FrontSheetMenu() const { return mnuFrontSheet_; }

  /// Adds a line of a type ("Text", "Parties", "VAT Details", "Solicitor
  /// Details", "Spacer") at the end of a sheet, as the Add menu does.
  void AddItem(Sheet sheet, const QString& itemType);
  /// Copies the lines selected on the front sheet to the end of another.
  void Duplicate(Sheet target);
  void RedrawAll();
  void Close();

 protected:
  void Form_Load() override;

 private:
  struct SheetControls {
    oSGrid* grid = nullptr;
    CaseWorkList* list = nullptr;
  };

  oAllPurposeBox* txtFrontSheetHeader_;
  oAllPurposeBox* txtCourt_;
  oAllPurposeBox* txtClaimNumber_;
  oContentSwitcher* oSheetSwitcher_;
  oSGrid* sgCaseParties_;
  CaseWorkList* caseParties_;
  std::array<SheetControls, 3> sheets_;
  QMenu* mnuAdd_;
  QMenu* mnuFrontSheet_ = nullptr;
  Sheet addTarget_ = FrontSheet;
};

}  // namespace qv
