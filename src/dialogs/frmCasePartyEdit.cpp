/*
 * Edits the name and category of a case party through two text boxes. Initialise copies an
 * existing party into them, and StoreEntry copies them back, first asking the current bill for a
 * new party if none was given. The bill is looked up at that moment, not when the form opens.
 */
#include "dialogs/frmCasePartyEdit.h"

#include "app/ProgramBill.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmCasePartyEdit::frmCasePartyEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmCasePartyEdit"), QStringLiteral("Case Party"), 5655, 3735, "Case Party",
                        parent) {
  SetHeader(QStringLiteral("Case Party"), QStringLiteral("Change settings for a case party"), 18);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Case Party"), 120, 1320, 5415, 1680);
  txtName_ = MakeTextBox(bxGeneral, QStringLiteral("txtName"));
  txtName_->SpellCheck(false);
  Place(txtName_, 1200, 360, 4095, 765);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  txtCategory_ = new oAllPurposeBox(bxGeneral);
  txtCategory_->setObjectName(QStringLiteral("txtCategory"));
  txtCategory_->AllowReplacements(true);
  // The callback takes the text and caret by reference, so a replacement can change both in place.
  txtCategory_->Replacements(
      [](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtCategory_, 1200, 1200, 4095, 285);
  AddLabel(bxGeneral, QStringLiteral("Category:*"), 1200, 1200);
  AddSaveAndCancel(3240, 3120);
}

void frmCasePartyEdit::Initialise(std::shared_ptr<clsPROCaseParty> caseParty) {
  Load();
  caseParty_ = std::move(caseParty);
  // With no party the boxes are left as they are, and caseParty_ stays null to tell StoreEntry to
  // add one.
  if (!caseParty_) return;
  txtName_->Text(QString::fromStdString(caseParty_->Name()));
  txtCategory_->Text(QString::fromStdString(caseParty_->Category()));
}

std::vector<std::string> frmCasePartyEdit::RequiredTexts() const {
  return {txtName_->Text().toStdString(), txtCategory_->Text().toStdString()};
}

void frmCasePartyEdit::StoreEntry() {
  if (!caseParty_) {
    // A new party needs an open bill; without one the entry is dropped. An existing party is
    // updated without consulting the bill.
    if (!CurrentBill()) return;
    caseParty_ = CurrentBill()->AddCaseParty();
  }
  caseParty_->Name(txtName_->Text().toStdString());
  caseParty_->Category(txtCategory_->Text().toStdString());
}

}  // namespace qv
