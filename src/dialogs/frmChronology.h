#pragma once

#include <memory>

#include "dialogs/frmCaseWorkForm.h"
#include "model/billtools/mdCopyEntriesToPart.h"

class QMenu;

namespace qv {

class CaseWorkList;
class clsPROPart;
class oSGrid;

/// The chronology of the current part: its dated steps, each with the
/// readouts of its disbursements, attendances, success fees and bulk
/// profit-costs items, kept in date order (the user's order decides among
/// steps of one date). Add and a row open the step editor; Delete removes
/// the selected steps; the right-click menu copies or moves them to any
/// part. The main window shows the one instance modally, loaded afresh each
/// time; it works on the part that was current when it loaded.
class frmChronology : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmChronology(QWidget* parent = nullptr);

  /// Makes the dialog reachable from the main window and through Jump To.
  static void Register();

  oSGrid* ChronologyGrid() const { return sgChronology_; }
  CaseWorkList* List() const { return list_; }
  QMenu* PopupMenu() const { return mnuChronology_; }
  /// The "Copy to Part" and "Move to Part" menus: one entry per part of
  /// the bill, by OrderID, each carrying its part.
  QMenu* CopyToPartMenu() const { return mnuCopyToPart_; }
  QMenu* MoveToPartMenu() const { return mnuMoveToPart_; }

  /// Copies (or moves) the selected steps to the part, then redraws.
  void CopyOrMoveSelected(const std::shared_ptr<clsPROPart>& target, CopyOrMove how);

 protected:
  void Form_Load() override;

 private:
  void LoadPartMenu(QMenu* menu, CopyOrMove how);

  std::shared_ptr<clsPROPart> part_;
  oSGrid* sgChronology_;
  CaseWorkList* list_;
  QMenu* mnuChronology_;
  QMenu* mnuCopyToPart_;
  QMenu* mnuMoveToPart_;
};

}  // namespace qv
