#pragma once

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class oSGrid;

/// The list of the open bill's certificate sets, each known by its
/// signatory: Add, edit (double click or Enter) and Delete, in the user's
/// order. Shown afresh from the bill at each opening; Close is the only
/// way out.
class frmCertificateSets : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmCertificateSets(QWidget* parent = nullptr);

  oSGrid* SetsGrid() const { return sgCertificateSets_; }
  CaseWorkList* Sets() const { return sets_; }
  void Close();

 protected:
  void Form_Load() override;

 private:
  oSGrid* sgCertificateSets_;
  CaseWorkList* sets_;
};

}  // namespace qv
