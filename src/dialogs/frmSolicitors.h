#pragma once

#include <functional>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class oSGrid;

/// The list of the solicitors' database, sorted by name on the screen
/// while the database keeps the order of adding. Adds, edits and deletes
/// change the database in memory; Close, the only way out, writes it.
class frmSolicitors : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmSolicitors(QWidget* parent = nullptr);

  oSGrid* Grid() const { return sgSolicitors_; }
  CaseWorkList* List() const { return list_; }

  /// The Close command (also the button's click).
  void Close();

 protected:
  void Form_Load() override;

 private:
  void OpenEditor(long position);

  oSGrid* sgSolicitors_;
  CaseWorkList* list_;
};

}  // namespace qv
