#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class CaseWorkList;
class clsPROParty;
class oFrame;
class oSGrid;

/// What is recorded on one party of the current part: its attendances
/// (frmPartyAttendances) or its disbursements (frmPartyDisbursements). The
/// two lists differ only by the table of their kinds (window, captions,
/// columns, editor, noun); both are bound live to the party's list, with
/// Add, double click or Enter to edit, Delete with a question, and Close.
/// They have no menu bar; each opening is a new window.
class frmPartyList : public frmCaseWorkForm {
  Q_OBJECT
 public:
  enum class Kind { Attendances, Disbursements };

  explicit frmPartyList(Kind kind, QWidget* parent = nullptr);

  /// The party whose list is shown: captions the frame with its name and
  /// binds the grid.
  void Initialise(std::shared_ptr<clsPROParty> party);

  Kind ListKind() const { return kind_; }
  oSGrid* Grid() const { return grid_; }
  oFrame* GeneralFrame() const { return bxGeneral_; }
  CaseWorkList* List() const { return list_; }

 private:
  struct Layout;
  static const Layout& LayoutOf(Kind kind);
  void OpenEditor(long position);

  Kind kind_;
  std::shared_ptr<clsPROParty> party_;
  oFrame* bxGeneral_;
  oSGrid* grid_;
  CaseWorkList* list_;
};

}  // namespace qv
