/*
 * Edits one enhancement's name and rate: Initialise fills the boxes and StoreEntry writes them
 * back, first adding an enhancement to the part if none was given.
 */
#include "dialogs/frmEnhancementEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "model/entities/clsPROPart.h"

namespace qv {

frmEnhancementEdit::frmEnhancementEdit(QWidget* parent)
    : frmPartNamedValueEdit({"frmEnhancementEdit", "Enhancement", "Change enhancement settings", 19, "txtRate", "Rate:*"}, parent) {
  NumberBox()->Range(FieldRangeOf("clsPROEnhancement", "Rate"));
}

void frmEnhancementEdit::Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROEnhancement> enhancement) {
  enhancement_ = std::move(enhancement);
  Show(std::move(part), enhancement_ != nullptr, enhancement_ ? enhancement_->Name() : std::string(),
       enhancement_ ? enhancement_->Rate() : std::string());
}

void frmEnhancementEdit::StoreEntry() {
  if (!enhancement_) {
    if (!Part()) return;
    // Kept in the member, so storing again updates this enhancement instead of adding a second
    // one.
    enhancement_ = Part()->AddEnhancement();
  }
  enhancement_->Name(NameBox()->Text().toStdString());
  enhancement_->Rate(NumberBox()->Text().toStdString());
}

}  // namespace qv
