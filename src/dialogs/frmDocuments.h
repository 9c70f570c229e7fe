#pragma once

#include <memory>
#include <string>

#include "dialogs/frmCaseWorkForm.h"

class QLabel;
class QMenu;

namespace qv {

class CaseWorkList;
class clsPROEnhancement;
class clsPROPart;
class oCheckBox;
class oSGrid;

/// The current part's documents items: timed work on documents, listed in
/// date order. Besides the list commands (Add, edit, Delete of every
/// selected item) the grid's right-click menu marks the selected items as
/// estimated or not, sets or turns off either of their enhancement links,
/// and copies or moves them to a part of the bill. "Schedule of Documents:"
/// is written into the part the moment it is ticked; the total of the
/// part's estimated documents time is shown under the grid.
///
/// The menu entries that name an enhancement or a part carry that object;
/// one that is no longer in its part or bill when chosen does nothing.
class frmDocuments : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmDocuments(QWidget* parent = nullptr);
  ~frmDocuments() override;

  /// Makes the dialog reachable from the main window and Jump To.
  static void Register();

  oSGrid* Grid() const { return sgDocuments_; }
  QLabel* TotalEstimatedTimeLabel() const { return lblTotalEstimatedTime_; }
  oCheckBox* ScheduleOfDocumentsCheck() const { return chkScheduleOfDocuments_; }
  /// The grid's right-click menu (mnuDocuments).
  QMenu* PopupMenu() const { return mnuDocuments_; }

  // The commands on the grid's selected items.
  void MarkAsEstimated(bool estimated);
  void SetEnhancement(const std::shared_ptr<clsPROEnhancement>& enhancement, bool clsSchedule);
  void TurnEnhancementOff(bool clsSchedule);
  void Delete();
  /// Copies (or moves) the selected items to a part of the bill.
  void CopyToPart(const std::shared_ptr<clsPROPart>& target, bool move);

 protected:
  void Form_Load() override;

 private:
  void OpenEditor(long position);
  void FillEnhancementMenu(QMenu* menu, bool clsSchedule);
  void FillPartMenu(QMenu* menu, bool move);
  /// Redraws the grid and shows the total afresh.
  void Refresh();

  std::shared_ptr<clsPROPart> part_;
  /// Set while the stored values are put into the controls.
  bool loading_ = false;
  oSGrid* sgDocuments_;
  CaseWorkList* list_;
  QLabel* lblTotalEstimatedTime_;
  oCheckBox* chkScheduleOfDocuments_;
  QMenu* mnuDocuments_;
  QMenu* mnuCopyToPart_;
  QMenu* mnuMoveToPart_;
  QMenu* mnuSetEnhancementTo_;
  QMenu* mnuSetCLSScheduleEnhancementTo_;
};

}  // namespace qv
