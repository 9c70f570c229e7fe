#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

class QMenu;

namespace qv {

class CaseWorkList;
class clsPROChronologyStep;
class clsPROPart;
class oAllPurposeBox;
class oContentSwitcher;
class oDateBox;
class oSGrid;

/// One chronology step of the current part: its date, descriptions and its
/// four lists of work (attendances, disbursements, success fees, bulk
/// profit-costs items), each in a panel with its own grid, Add button and
/// item editor.
///
/// A new step is made at Initialise, outside the part, so that work can be
/// added to it before it is saved: Save writes the three boxes and hands the
/// step (with everything added) to the part; Cancel drops it with all that
/// was added. On a step of the part the panels' changes take effect at once
/// and only the three boxes wait for Save.
class frmChronologyStepEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmChronologyStepEdit(QWidget* parent = nullptr);
  ~frmChronologyStepEdit() override;

  /// The step to edit, a step of the current part; none: a new step.
  void Initialise(std::shared_ptr<clsPROChronologyStep> step);

  /// The step being edited (never empty after Initialise).
  const std::shared_ptr<clsPROChronologyStep>& Step() const { return step_; }

  oDateBox* DateBox() const { return txtDate_; }
  oAllPurposeBox* DescriptionBox() const { return txtDescription_; }
  oAllPurposeBox* CLSScheduleDescriptionBox() const { return txtCLSScheduleDescription_; }
  oContentSwitcher* WorkSwitcher() const { return oWorkSwitcher_; }

  /// The panels, in their order: attendances, disbursements, success fees,
  /// bulk profit-costs items.
  enum Panel { Attendances, Disbursements, SuccessFees, BulkProfitCosts, kPanels };
  oSGrid* Grid(Panel panel) const { return panels_[panel].grid; }
  CaseWorkList* List(Panel panel) const { return panels_[panel].list; }
  QMenu* PopupMenu(Panel panel) const { return panels_[panel].menu; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  struct PanelRow;
  struct PanelControls {
    QWidget* box = nullptr;
    oSGrid* grid = nullptr;
    CaseWorkList* list = nullptr;
    QMenu* menu = nullptr;
  };
  static const PanelRow kPanelRows[kPanels];

  void DrawGrids();

  std::shared_ptr<clsPROChronologyStep> step_;
  std::shared_ptr<clsPROPart> part_;
  oDateBox* txtDate_;
  oAllPurposeBox* txtDescription_;
  oAllPurposeBox* txtCLSScheduleDescription_;
  oContentSwitcher* oWorkSwitcher_;
  PanelControls panels_[kPanels];
};

}  // namespace qv
