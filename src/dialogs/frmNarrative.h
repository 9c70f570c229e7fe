#pragma once

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class oAllPurposeBox;

/// The bill's narrative: one free text for the whole bill, whichever part is
/// current. Every change of the box writes its whole text into the bill at
/// once (one element of the bill's document), so there is nothing to save
/// or cancel and Close only closes. Jump To leads to the chronology,
/// parties and documents dialogs: the buttons only when the bill has a fee
/// earner, the menu entries (Ctrl+C, Ctrl+P, Ctrl+D) at once. The window's
/// shortcuts win over the text box's own (its copying stays on its
/// right-click menu).
class frmNarrative : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmNarrative(QWidget* parent = nullptr);

  /// Makes the dialog reachable from the main window and Jump To.
  static void Register();

  oAllPurposeBox* NarrativeBox() const { return txtNarrative_; }

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  oAllPurposeBox* txtNarrative_;
};

}  // namespace qv
