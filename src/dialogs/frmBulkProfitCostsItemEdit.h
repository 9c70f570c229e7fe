#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROBulkProfitCostsItem;
class clsPROChronologyStep;
class oAllPurposeBox;
class oCheckBox;
class oDecimalBox;

/// The twin editors of one lump sum of profit costs: of a chronology step
/// (frmChronologyStepBulkProfitCostsItemEdit) or of the current part's
/// other work (frmOtherWorkBulkProfitCostsItemEdit). They differ only in
/// the owner that receives a new item.
class frmBulkProfitCostsItemEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  enum class Kind { ChronologyStep, OtherWork };

  explicit frmBulkProfitCostsItemEdit(Kind kind, QWidget* parent = nullptr);

  /// An item of a chronology step (none: a new one, added to the step on
  /// Save; the step may not be in its part yet).
  void Initialise(std::shared_ptr<clsPROChronologyStep> step, std::shared_ptr<clsPROBulkProfitCostsItem> item);
  /// An item of the current part's other work (none: a new one).
  void Initialise(std::shared_ptr<clsPROBulkProfitCostsItem> item);

  Kind EditorKind() const { return kind_; }
  oAllPurposeBox* DescriptionBox() const { return txtDescription_; }
  oDecimalBox* AmountBox() const { return txtAmount_; }
  oCheckBox* TravelAndWaitingCheck() const { return chkTravelAndWaiting_; }
  oCheckBox* CLSCheck() const { return chkCLS_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  Kind kind_;
  std::shared_ptr<clsPROChronologyStep> step_;
  std::shared_ptr<clsPROBulkProfitCostsItem> item_;
  oAllPurposeBox* txtDescription_;
  oDecimalBox* txtAmount_;
  oCheckBox* chkTravelAndWaiting_;
  oCheckBox* chkCLS_;
};

}  // namespace qv
