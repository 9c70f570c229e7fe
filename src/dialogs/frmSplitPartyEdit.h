#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROSplitParty;
class clsPROPart;
class oAllPurposeBox;
class oDecimalBox;

/// The editor of one split party of a part: its name (required) and the
/// percentage of the part's totals that it bears.
class frmSplitPartyEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmSplitPartyEdit(QWidget* parent = nullptr);

  /// The part, and its split party (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROSplitParty> splitParty);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oDecimalBox* PercentBox() const { return txtPercent_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROPart> part_;
  std::shared_ptr<clsPROSplitParty> splitParty_;
  oAllPurposeBox* txtName_;
  oDecimalBox* txtPercent_;
};

}  // namespace qv
