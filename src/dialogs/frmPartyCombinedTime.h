#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROCommsCounter;
class oTimeMultiInput;

/// The combined times of one fee earner's communications with one party,
/// priced in the estimate at the fee earner's group rate: a list of times
/// written to the counter on Save.
class frmPartyCombinedTime : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmPartyCombinedTime(QWidget* parent = nullptr);

  void Initialise(std::shared_ptr<clsPROCommsCounter> counter);

  oTimeMultiInput* Times() const { return oTimes_; }

 protected:
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROCommsCounter> counter_;
  oTimeMultiInput* oTimes_;
};

}  // namespace qv
