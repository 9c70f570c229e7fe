#include "dialogs/frmSplitPartyEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROPart.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmSplitPartyEdit::frmSplitPartyEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmSplitPartyEdit"), QStringLiteral("Split Party"), 5415, 3495,
                        "Split Party", parent) {
  SetHeader(QStringLiteral("Split Party"), QStringLiteral("Change settings for a split party"), 21);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Split Party"), 120, 1320, 5175, 1080);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->SpellCheck(false);
  txtName_->AllowReplacements(true);
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, 1200, 360, 3735, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  txtPercent_ = new oDecimalBox(bxGeneral);
  txtPercent_->setObjectName(QStringLiteral("txtPercent"));
  Place(txtPercent_, 1200, 690, 1095, 285);
  AddLabel(bxGeneral, QStringLiteral("Percent:*"), 1200, 690);
  AddSaveAndCancel(3000, 2880);
}

void frmSplitPartyEdit::Initialise(std::shared_ptr<clsPROPart> part, std::shared_ptr<clsPROSplitParty> splitParty) {
  Load();
  part_ = std::move(part);
  splitParty_ = std::move(splitParty);
  if (!splitParty_) return;
  txtName_->Text(QString::fromStdString(splitParty_->Name()));
  txtPercent_->Text(QString::fromStdString(splitParty_->Percent()));
}

// The percent is taken as the box gives it; only the name must be filled.
std::vector<std::string> frmSplitPartyEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

void frmSplitPartyEdit::StoreEntry() {
  if (!splitParty_) {
    if (!part_) return;
    splitParty_ = part_->AddSplitParty();
  }
  splitParty_->Name(txtName_->Text().toStdString());
  splitParty_->Percent(txtPercent_->Text().toStdString());
}

}  // namespace qv
