#include "dialogs/frmEnhancementEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROPart.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmEnhancementEdit::frmEnhancementEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmEnhancementEdit"), QStringLiteral("Enhancement"), 5415, 3495,
                        "Enhancement", parent) {
  SetHeader(QStringLiteral("Enhancement"), QStringLiteral("Change enhancement settings"), 19);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Enhancement"), 120, 1320, 5175, 1080);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->SpellCheck(false);
  txtName_->AllowReplacements(true);
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, 1200, 360, 3735, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  txtRate_ = new oDecimalBox(bxGeneral);
  txtRate_->setObjectName(QStringLiteral("txtRate"));
  Place(txtRate_, 1200, 690, 1095, 285);
  AddLabel(bxGeneral, QStringLiteral("Rate:*"), 1200, 690);
  AddSaveAndCancel(3000, 2880);
}

void frmEnhancementEdit::Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROEnhancement> enhancement) {
  Load();
  part_ = std::move(part);
  enhancement_ = std::move(enhancement);
  if (!enhancement_) return;
  txtName_->Text(QString::fromStdString(enhancement_->Name()));
  txtRate_->Text(QString::fromStdString(enhancement_->Rate()));
}

// The rate is taken as the box gives it; only the name must be filled.
std::vector<std::string> frmEnhancementEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

void frmEnhancementEdit::StoreEntry() {
  if (!enhancement_) {
    if (!part_) return;
    enhancement_ = part_->AddEnhancement();
  }
  enhancement_->Name(txtName_->Text().toStdString());
  enhancement_->Rate(txtRate_->Text().toStdString());
}

}  // namespace qv
