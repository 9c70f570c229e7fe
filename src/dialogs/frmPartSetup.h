#pragma once

#include "dialogs/frmCaseWorkForm.h"

class QAction;

namespace qv {

class oSGrid;

/// The parts of the open bill in their order: the user reorders them,
/// deletes some (never the last one left) and merges several into one new
/// part at the end of the bill. Add and a double click open the part
/// editor; the menu's split opens the split dialog on the selected parts. Every command writes into the bill at once;
/// Close only closes.
class frmPartSetup : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmPartSetup(QWidget* parent = nullptr);

  /// Deletes the selected parts, keeping at least one.
  void DeleteParts();
  /// Merges the selected parts (two or more) into a new last part.
  void MergeSelectedParts();
  /// Opens the part editor on the part at a position from 1, or on a new
  /// part for 0.
  void EditPart(long itemData);
  /// Opens the split dialog on the selected parts (none: nothing happens).
  void SplitSelectedParts();

  oSGrid* PartsGrid() const { return sgParts_; }
  QAction* SplitAction() const { return mnuSplitParts_; }
  QAction* MergeAction() const { return mnuMergeParts_; }
  QAction* DeleteAction() const { return mnuDelete_; }
  oCustomButton* AddButtonControl() const { return cmdAdd_; }
  oCustomButton* CloseButton() const { return cmdClose_; }

 protected:
  void Form_Load() override;

 private:
  oSGrid* sgParts_;
  QAction* mnuSplitParts_;
  QAction* mnuMergeParts_;
  QAction* mnuDelete_;
  oCustomButton* cmdAdd_;
  oCustomButton* cmdClose_;
};

}  // namespace qv
