/*
 * Ties one large text box to the current bill's narrative. Form_Load fills the box and sets its
 * font size; after that, each Change signal writes the box's text into whichever bill is current
 * then. The event filter on the inner text box lets the window's shortcuts through before the box
 * can claim them.
 */
#include "dialogs/frmNarrative.h"

#include <QAction>
#include <QKeyEvent>

#include "app/mdEnsureBillContainsFeeEarners.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPROBill.h"

namespace qv {

frmNarrative::frmNarrative(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmNarrative"), QStringLiteral("Narrative"), 9840, 8025, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Narrative"), QStringLiteral("Edit the narrative of your bill"), 13);
  AddFileSaveMenu();

  txtNarrative_ = new oAllPurposeBox(Body());
  txtNarrative_->setObjectName(QStringLiteral("txtNarrative"));
  txtNarrative_->MultiLine(true);
  txtNarrative_->SpellCheck(true);
  txtNarrative_->AllowReplacements(true);
  Place(txtNarrative_, 120, 1320, 9615, 6045);
  // One element write per change; nothing else is serialised.
  connect(txtNarrative_, &oAllPurposeBox::Change, this, [this] {
    if (const auto& bill = CurrentBill()) bill->Narrative(txtNarrative_->Text().toStdString());
  });
  // Installed on the inner text box, since that is the widget the key events reach, not the
  // oAllPurposeBox around it.
  txtNarrative_->TextBox()->installEventFilter(this);

  AddJumpTo(CaseWorkJumpTargets(CaseWorkDialog::Narrative,
                                [](const std::string& section) { return EnsureBillContainsFeeEarners(section); }),
            7440);
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 8625, 7440, [this] { Unload(); });
}

void frmNarrative::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::Narrative, [] { return std::make_unique<frmNarrative>(); });
}

void frmNarrative::Form_Load() {
  const auto& bill = CurrentBill();
  txtNarrative_->Text(bill ? QString::fromStdString(bill->Narrative()) : QString());
  const auto& preferences = PreferencesDatabase();
  // Size 8 is used when there is no preferences database.
  txtNarrative_->FontSize(preferences ? static_cast<int>(preferences->NarrativeFontSize()) : 8);
}

bool frmNarrative::eventFilter(QObject* watched, QEvent* event) {
  // A key that is one of the window's shortcuts (Jump To, Save) is left to
  // the window: the text box would take Ctrl+C as its own copy.
  if (event->type() == QEvent::ShortcutOverride) {
    // The key with its modifiers as one sequence, so that it can be compared with each action's
    // shortcut.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : actions()) {
      if (action->isEnabled() && action->shortcut() == pressed) {
        // An accepted ShortcutOverride would give the key to the text box as ordinary input.
        // Returning true keeps the event from the box, and leaving it ignored lets Qt run the
        // shortcut.
        event->ignore();
        return true;
      }
    }
  }
  return frmCaseWorkForm::eventFilter(watched, event);
}

}  // namespace qv
