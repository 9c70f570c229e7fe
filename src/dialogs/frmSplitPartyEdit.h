#pragma once

#include <memory>

#include "dialogs/frmPartNamedValueEdit.h"

namespace qv {

class clsPROSplitParty;

/// The editor of one split party of a part: its name (required) and the
/// percentage of the part's totals that it bears.
class frmSplitPartyEdit : public frmPartNamedValueEdit {
  Q_OBJECT
 public:
  explicit frmSplitPartyEdit(QWidget* parent = nullptr);

  /// The part, and its split party (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROSplitParty> splitParty);

  oDecimalBox* PercentBox() const { return NumberBox(); }

 protected:
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROSplitParty> splitParty_;
};

}  // namespace qv
