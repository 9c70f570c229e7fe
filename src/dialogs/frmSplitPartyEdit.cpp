/*
 * Edits one split party's name and percentage. Initialise hands the current texts to the base
 * form, and StoreEntry writes the boxes back, first asking the part for a new split party when
 * none was given.
 */
#include "dialogs/frmSplitPartyEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "model/entities/clsPROPart.h"

namespace qv {

frmSplitPartyEdit::frmSplitPartyEdit(QWidget* parent)
    : frmPartNamedValueEdit({"frmSplitPartyEdit", "Split Party", "Change settings for a split party", 21, "txtPercent", "Percent:*"}, parent) {
  NumberBox()->Range(FieldRangeOf("clsPROSplitParty", "Percent"));
}

void frmSplitPartyEdit::Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROSplitParty> splitParty) {
  splitParty_ = std::move(splitParty);
  // Tests the member, not the parameter, which the move above has already emptied.
  Show(std::move(part), splitParty_ != nullptr, splitParty_ ? splitParty_->Name() : std::string(),
       splitParty_ ? splitParty_->Percent() : std::string());
}

void frmSplitPartyEdit::StoreEntry() {
  if (!splitParty_) {
    if (!Part()) return;
    splitParty_ = Part()->AddSplitParty();
  }
  splitParty_->Name(NameBox()->Text().toStdString());
  splitParty_->Percent(NumberBox()->Text().toStdString());
}

}  // namespace qv
