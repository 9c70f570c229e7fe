#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class clsPROPart;
class oSGrid;

/// The split parties of one part (which may be a new part not yet in the
/// bill): who bears what percentage of the part's totals. Add, Edit and the
/// menu's Delete write into the part at once; the Delete key does nothing
/// here. Close asks first when the percentages do not total exactly 100.
class frmSplitParties : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmSplitParties(QWidget* parent = nullptr);

  /// The part whose split parties are kept.
  void Initialise(std::shared_ptr<clsPROPart> part);
  /// Closes, after the question when the total is not 100.
  void CloseList();

  oSGrid* SplitPartiesGrid() const { return sgSplitParties_; }
  CaseWorkList* List() const { return list_; }

 protected:
  void Form_Load() override;

 private:
  std::shared_ptr<clsPROPart> part_;
  oSGrid* sgSplitParties_;
  CaseWorkList* list_;
};

}  // namespace qv
