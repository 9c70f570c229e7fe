#pragma once

#include <memory>

#include "dialogs/frmPartNamedValueEdit.h"

namespace qv {

class clsPROEnhancement;

/// The editor of one enhancement of a part: its name (required) and rate.
class frmEnhancementEdit : public frmPartNamedValueEdit {
  Q_OBJECT
 public:
  explicit frmEnhancementEdit(QWidget* parent = nullptr);

  /// The part, and its enhancement (none: a new one, added on Save).
  void Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROEnhancement> enhancement);

  oDecimalBox* RateBox() const { return NumberBox(); }

 protected:
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROEnhancement> enhancement_;
};

}  // namespace qv
