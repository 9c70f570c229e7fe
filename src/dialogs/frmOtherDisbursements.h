#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class clsPROPart;
class oSGrid;

/// The current part's other disbursements (those of the part itself, not of
/// a step, a party or the other work): add, edit and delete, each written
/// into the part at once. The plainest list dialog: no Jump To.
class frmOtherDisbursements : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmOtherDisbursements(QWidget* parent = nullptr);
  ~frmOtherDisbursements() override;

  /// Makes the dialog reachable from the main window.
  static void Register();

  oSGrid* Grid() const { return sgDisbursements_; }
  CaseWorkList* List() const { return list_; }

 protected:
  void Form_Load() override;

 private:
  std::shared_ptr<clsPROPart> part_;
  oSGrid* sgDisbursements_;
  CaseWorkList* list_;
};

}  // namespace qv
