#pragma once

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class oSGrid;

/// The counsel of the open bill, in the user's order, with Add, Edit and
/// Delete; a counsel that a disbursement names cannot be deleted. The main
/// window shows the one instance modally, loaded afresh each time.
class frmCounsel : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmCounsel(QWidget* parent = nullptr);

  oSGrid* CounselGrid() const { return sgCounsel_; }
  CaseWorkList* List() const { return list_; }

 protected:
  void Form_Load() override;

 private:
  oSGrid* sgCounsel_;
  CaseWorkList* list_;
};

}  // namespace qv
