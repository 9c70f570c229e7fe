#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class clsPROPart;
class oAllPurposeBox;
class oCheckBox;
class oDecimalBox;
class oSGrid;

/// The current part's other work: attendances, disbursements and lump sums
/// of profit costs that belong to no step or party, each list written into
/// the part at once by its editor or Delete. Also the three costs-budget
/// figures of the whole bill and the part's costs-of-assessment line, which
/// reach the bill only when the dialog is closed (Close writes all five,
/// changed or not; File > Save before then saves the bill without them).
class frmOtherWork : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmOtherWork(QWidget* parent = nullptr);
  ~frmOtherWork() override;

  /// Makes the dialog reachable from the main window.
  static void Register();

  /// `percent` per cent of an approved budget as the decimal box holds it,
  /// worked exactly: the product with every decimal it has ("123.45" for 1
  /// per cent of "12345.00"). Nothing when the budget is not a number the
  /// box accepts.
  static std::optional<std::string> BudgetShare(const std::string& approvedBudget, int percent);

  /// The two Calculate buttons: 1 and 2 per cent of the approved budget
  /// into their boxes; a budget that is not a number leaves them as they are.
  void CalculateBudgetDrafting();
  void CalculateBudgetProcess();
  /// Writes the budget figures and the costs-of-assessment line, and closes.
  void Close();

  oSGrid* AttendancesGrid() const { return sgAttendances_; }
  oSGrid* DisbursementsGrid() const { return sgDisbursements_; }
  oSGrid* BulkProfitCostsGrid() const { return sgBulkProfitCosts_; }
  CaseWorkList* AttendancesList() const { return attendances_; }
  CaseWorkList* DisbursementsList() const { return disbursements_; }
  CaseWorkList* BulkProfitCostsList() const { return bulkProfitCosts_; }
  oDecimalBox* ApprovedBudgetBox() const { return txtApprovedBudget_; }
  oDecimalBox* BudgetDraftingBox() const { return txtBudgetDrafting_; }
  oDecimalBox* BudgetProcessBox() const { return txtBudgetProcess_; }
  oCheckBox* CostsOfAssessmentCheck() const { return chkCostsOfAssessment_; }
  oAllPurposeBox* CostsOfAssessmentTextBox() const { return txtCostsOfAssessmentText_; }

 protected:
  void Form_Load() override;

 private:
  /// A framed grid with its Add button, bound to its list commands.
  CaseWorkList* AddList(const QString& frameName, const QString& caption, const QString& gridName,
                        const QString& addName, const QString& menuName, int left, int top, int width, int height,
                        CaseWorkList::Commands commands, oSGrid*& grid);
  void CalculateInto(oDecimalBox* box, int percent);

  std::shared_ptr<clsPROPart> part_;
  oSGrid* sgAttendances_ = nullptr;
  oSGrid* sgDisbursements_ = nullptr;
  oSGrid* sgBulkProfitCosts_ = nullptr;
  CaseWorkList* attendances_ = nullptr;
  CaseWorkList* disbursements_ = nullptr;
  CaseWorkList* bulkProfitCosts_ = nullptr;
  oDecimalBox* txtApprovedBudget_ = nullptr;
  oDecimalBox* txtBudgetDrafting_ = nullptr;
  oDecimalBox* txtBudgetProcess_ = nullptr;
  oCheckBox* chkCostsOfAssessment_ = nullptr;
  oAllPurposeBox* txtCostsOfAssessmentText_ = nullptr;
};

}  // namespace qv
