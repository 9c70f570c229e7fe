#pragma once

#include <memory>

#include "controls/frmModalForm.h"

namespace qv {

class clsPROBill;
class oCustomButton;
class oFrame;
class oHeaderBar;
class oSGrid;

/// The open bill's activity log, in stamp order, with Purge, which leaves
/// the one entry "Activity Log Purged".
class frmActivityLog : public frmModalForm {
  Q_OBJECT

 public:
  explicit frmActivityLog(QWidget* parent = nullptr);

  void LoadActivityLog();
  void cmdPurge_Click();
  void cmdClose_Click();

  oSGrid* Grid() const { return sgActivityLog_; }
  oCustomButton* PurgeButton() const { return cmdPurge_; }
  oCustomButton* CloseButton() const { return cmdClose_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
  std::shared_ptr<clsPROBill> bill_;
  oHeaderBar* oHeader_;
  oFrame* bxGeneral_;
  oSGrid* sgActivityLog_;
  oCustomButton* cmdPurge_;
  oCustomButton* cmdClose_;
};

}  // namespace qv
