/*
 * Carries the shared life of a case-work editor: a save runs the load step, then the checks, and
 * only then lets the subclass write its values and close. Each check that fails returns early, so
 * the window stays open and StoreEntry has not run. Subclasses plug in through RequiredTexts,
 * CheckEntry and StoreEntry, and call AddSaveAndCancel from their constructors.
 */
#include "dialogs/frmCaseWorkEditor.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oTextInputBox.h"
#include "services/mdCheckForBlanks.h"
#include "services/mdConfirmCancelEdit.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmCaseWorkEditor::frmCaseWorkEditor(const QString& formName, const QString& title, int width, int height,
                                     std::string cancelNoun, QWidget* parent)
    : frmCaseWorkForm(formName, title, width, height, parent), cancelNoun_(std::move(cancelNoun)) {}

void frmCaseWorkEditor::AddSaveAndCancel(int cancelLeft, int top) {
  cmdCancel_ = AddButton(Body(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), cancelLeft, top,
                         [this] { Cancel(); });
  // Cancel abandons the edit whatever the boxes hold; Save checks them all
  // and names a wrong one.
  oTextInputBox::LeftUncheckedFor(cmdCancel_);
  cmdSave_ = AddButton(Body(), QStringLiteral("cmdSave"), QStringLiteral("Save"), cancelLeft + 1200, top,
                       [this] { Save(); });
  oTextInputBox::LeftUncheckedFor(cmdSave_);
}

oAllPurposeBox* frmCaseWorkEditor::MakeTextBox(QWidget* parent, const QString& name) {
  auto* box = new oAllPurposeBox(parent);
  box->setObjectName(name);
  box->MultiLine(true);
  box->SpellCheck(true);
  box->AllowReplacements(true);
  // The handler gets text and caret by reference, so ApplyReplacements changes the box's values in
  // place.
  box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  return box;
}

void frmCaseWorkEditor::Save() {
  // Save can be called without the window having been shown; the load step must come before the
  // boxes are read.
  Load();
  if (!CheckForBlanks(RequiredTexts())) return;
  // A value a box refuses never reaches the bill.
  if (!BoxesAccepted()) return;
  if (!CheckEntry()) return;
  StoreEntry();
  Unload();
}

void frmCaseWorkEditor::Cancel() {
  // A refused confirmation leaves the editor open with its values untouched.
  if (ConfirmCancelEdit(cancelNoun_, cancelNote_)) Unload();
}

}  // namespace qv
