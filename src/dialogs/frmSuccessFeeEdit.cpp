/*
 * Edits one success fee: its description and its base costs. The constructor builds the boxes,
 * Initialise fills them from an existing fee or leaves them for a new one, and StoreEntry writes
 * both texts back, asking the step for a fee first when there was none.
 */
#include "dialogs/frmSuccessFeeEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROSuccessFee.h"

namespace qv {

frmSuccessFeeEdit::frmSuccessFeeEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmChronologyStepSuccessFeeEdit"), QStringLiteral("Success Fee"), 5655, 4095,
                        "Success Fee", parent) {
  SetHeader(QStringLiteral("Success Fee"), QStringLiteral("Change settings for a success fee"), 17);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Success Fee"), 120, 1320, 5415,
                               2040);
  txtDescription_ = MakeTextBox(bxGeneral, QStringLiteral("txtDescription"));
  Place(txtDescription_, kFieldsLeft, 360, 4080, 1125);
  AddLabel(bxGeneral, QStringLiteral("Description:*"), kFieldsLeft, 360);
  txtBaseCosts_ = new oDecimalBox(bxGeneral);
  txtBaseCosts_->setObjectName(QStringLiteral("txtBaseCosts"));
  txtBaseCosts_->Range(FieldRangeOf("clsPROSuccessFee", "BaseCosts"));
  Place(txtBaseCosts_, kFieldsLeft, 1560, 1335, 285);
  AddLabel(bxGeneral, QStringLiteral("Base Costs:*"), kFieldsLeft, 1560);
  AddSaveAndCancel(3240, 3480);
}

void frmSuccessFeeEdit::Initialise(std::shared_ptr<clsPROChronologyStep> step,
                                   std::shared_ptr<clsPROSuccessFee> successFee) {
  // Load comes first, so that the fee's values are written over whatever loading puts in the
  // boxes.
  Load();
  step_ = std::move(step);
  successFee_ = std::move(successFee);
  if (!successFee_) return;
  txtDescription_->Text(QString::fromStdString(successFee_->Description()));
  txtBaseCosts_->Text(QString::fromStdString(successFee_->BaseCosts()));
}

std::vector<std::string> frmSuccessFeeEdit::RequiredTexts() const { return {txtDescription_->Text().toStdString()}; }

void frmSuccessFeeEdit::StoreEntry() {
  if (!successFee_) {
    // With neither a fee nor a step there is nothing to write to, so nothing is stored.
    if (!step_) return;
    // The new fee is kept in the member, so storing again updates it instead of adding a second
    // one.
    successFee_ = step_->AddSuccessFee();
  }
  successFee_->Description(txtDescription_->Text().toStdString());
  successFee_->BaseCosts(txtBaseCosts_->Text().toStdString());
}

}  // namespace qv
