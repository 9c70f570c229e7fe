#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class clsPROPart;
class oSGrid;

/// The enhancements of one part (which may be a new part not yet in the
/// bill), in the user's order, with Add, Edit and Delete written into the
/// part at once. An enhancement that the bill's entries name cannot be
/// deleted.
class frmEnhancements : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmEnhancements(QWidget* parent = nullptr);

  /// The part whose enhancements are kept; builds the grid.
  void Initialise(std::shared_ptr<clsPROPart> part);

  oSGrid* EnhancementsGrid() const { return sgEnhancements_; }
  CaseWorkList* List() const { return list_; }

 private:
  std::shared_ptr<clsPROPart> part_;
  oSGrid* sgEnhancements_;
  CaseWorkList* list_;
};

}  // namespace qv
