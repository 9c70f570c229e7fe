/*
 * Edits one replacement through two text boxes and checks the entry itself before storing it.
 * Initialise copies the replacement into the boxes; Save reads them back, runs its checks in turn
 * and touches the preferences once they have all passed. Line breaks are a plain LF inside the
 * output box and CR LF in the stored text, so both directions convert them.
 */
#include "dialogs/frmReplacementEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/oFrame.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdReplacements.h"
#include "services/mdCheckForBlanks.h"
#include "services/mdConfirmCancelEdit.h"
#include "services/mdCustomMessages.h"
#include "services/mdTextCase.h"

namespace qv {

frmReplacementEdit::frmReplacementEdit(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmReplacementEdit"), QStringLiteral("Replacement"), 5640, 4455, parent) {
  SetHeader(QStringLiteral("Replacement"), QStringLiteral("Change input and output text"), 22);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Replacement"), 120, 1320, 5400, 2400);
  txtInputText_ = new QLineEdit(bxGeneral);
  txtInputText_->setObjectName(QStringLiteral("txtInputText"));
  Place(txtInputText_, 1320, 360, 3840, 285);
  AddLabel(bxGeneral, QStringLiteral("Input Text:*"), 1320, 360);
  txtOutputText_ = new QPlainTextEdit(bxGeneral);
  txtOutputText_->setObjectName(QStringLiteral("txtOutputText"));
  txtOutputText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(txtOutputText_, 1320, 765, 3840, 1485);
  AddLabel(bxGeneral, QStringLiteral("Output Text:*"), 1320, 765);
  AddButton(Body(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3225, 3840, [this] { Cancel(); });
  AddButton(Body(), QStringLiteral("cmdSave"), QStringLiteral("Save"), 4425, 3840, [this] { Save(); });
}

void frmReplacementEdit::Initialise(std::shared_ptr<clsPROReplacement> replacement) {
  Load();
  replacement_ = std::move(replacement);
  // With none given both boxes stay empty, and Save takes the empty replacement_ as the sign to
  // add a new one.
  if (!replacement_) return;
  txtInputText_->setText(QString::fromStdString(replacement_->InputText()));
  QString output = QString::fromStdString(replacement_->OutputText());
  // The pair must be replaced before the lone CR. In the other order "a\r\nb" would first become
  // "a\n\nb", and each line break would show as two.
  output.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  txtOutputText_->setPlainText(output);
}

// A check that fails returns at once, with the form still open and the replacement unchanged, so
// the user can correct the text and save again.
void frmReplacementEdit::Save() {
  Load();
  const std::string input = txtInputText_->text().toStdString();
  // Line breaks are kept as the program's text boxes keep them: CR LF.
  const std::string output =
      txtOutputText_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
  if (!CheckForBlanks({input, output})) return;
  if (!IsAlphaNumeric(input)) {
    ShowCustomMessage("Only alpha-numeric characters are allowed in the Input Text field", "Invalid Characters",
                      MessageButtons::OK, MessageCategory::Notice);
    return;
  }
  const auto& preferences = PreferencesDatabase();
  // Without a preferences database nothing is stored and the form stays open with what was typed.
  if (!preferences) return;
  // A change of letter case alone keeps the replacement's own word.
  if (!replacement_ || LowerCaseText(replacement_->InputText()) != LowerCaseText(input)) {
    // Reached for a new replacement or a truly different word. Changing "abc" to "ABC" skips this
    // test, which could otherwise find the replacement being edited; changing "abc" to "abd" does
    // not.
    if (preferences->ReplacementExists(input)) {
      ShowCustomMessage("The Input Text entered already exists. Please enter a unique Input Text",
                        "Replacement Exists", MessageButtons::OK, MessageCategory::Notice);
      return;
    }
  }
  // Added after the last check, so a refused entry never leaves an empty replacement in the
  // preferences.
  if (!replacement_) replacement_ = preferences->AddReplacement();
  replacement_->InputText(input);
  replacement_->OutputText(output);
  Unload();
}

void frmReplacementEdit::Cancel() {
  if (ConfirmCancelEdit("Replacement", "")) Unload();
}

}  // namespace qv
