#pragma once

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class oIntegerBox;

/// Asks for the number of entries from which a schedule is worth having,
/// then switches every schedule of the open bill on or off by it.
class frmAutoSetSchedules : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmAutoSetSchedules(QWidget* parent = nullptr);

  oIntegerBox* ThresholdBox() const { return txtItemsBeforeScheduleRequired_; }

  /// The Apply and Cancel commands (also the buttons' clicks).
  void Apply();
  void Cancel();

 protected:
  void Form_Load() override;

 private:
  oIntegerBox* txtItemsBeforeScheduleRequired_;
};

}  // namespace qv
