#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROEnhancement;
class clsPROPart;
class oAllPurposeBox;
class oDecimalBox;

/// The editor of one enhancement of a part: its name (required) and rate.
class frmEnhancementEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmEnhancementEdit(QWidget* parent = nullptr);

  /// The part, and its enhancement (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROEnhancement> enhancement);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oDecimalBox* RateBox() const { return txtRate_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROPart> part_;
  std::shared_ptr<clsPROEnhancement> enhancement_;
  oAllPurposeBox* txtName_;
  oDecimalBox* txtRate_;
};

}  // namespace qv
