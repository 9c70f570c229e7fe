/*
 * Builds the dialog that edits one fee earner's reference and group, and writes both to the entity
 * in StoreEntry. Initialise calls Load before it fills the boxes, so that filling the group list
 * does not undo the choice of the fee earner's own group. A null fee earner stays null until
 * StoreEntry adds one to the current bill, so opening the dialog does not in itself create an
 * entry.
 */
#include "dialogs/frmFeeEarnerEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oFrame.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"

namespace qv {

frmFeeEarnerEdit::frmFeeEarnerEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmFeeEarnerEdit"), QStringLiteral("Fee Earner"), 4455, 3255, "Fee Earner",
                        parent) {
  SetHeader(QStringLiteral("Fee Earner"), QStringLiteral("Change settings for a fee earner"), 9);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Fee Earner Setup"), 120, 1320,
                               4215, 1200);
  txtReference_ = new oAllPurposeBox(bxGeneral);
  txtReference_->setObjectName(QStringLiteral("txtReference"));
  Place(txtReference_, 1320, 360, 1335, 285);
  AddLabel(bxGeneral, QStringLiteral("Reference:*"), 1320, 360);
  cmbGroup_ = new oFeeEarnerGroupCombo(CurrentBill(), bxGeneral);
  cmbGroup_->setObjectName(QStringLiteral("cmbGroup"));
  Place(cmbGroup_, 1320, 720, 1935, 315);
  AddLabel(bxGeneral, QStringLiteral("Group:"), 1320, 720);
  AddSaveAndCancel(2040, 2640);
}

void frmFeeEarnerEdit::Form_Load() {
  // The bill's first group is chosen until the fee earner's own is set.
  cmbGroup_->ReadSettings(true, false);
}

void frmFeeEarnerEdit::Initialise(std::shared_ptr<clsPROFeeEarner> feeEarner) {
  Load();
  feeEarner_ = std::move(feeEarner);
  if (!feeEarner_) return;
  txtReference_->Text(QString::fromStdString(feeEarner_->Reference()));
  cmbGroup_->SelectedFeeEarnerGroupUniqueID(feeEarner_->GroupUniqueID());
}

// The group is left out, in step with the labels: only Reference carries the asterisk.
std::vector<std::string> frmFeeEarnerEdit::RequiredTexts() const { return {txtReference_->Text().toStdString()}; }

void frmFeeEarnerEdit::StoreEntry() {
  // The added fee earner is kept in feeEarner_, so storing again would update it rather than add
  // another.
  if (!feeEarner_) {
    const auto& bill = CurrentBill();
    if (!bill) return;
    feeEarner_ = bill->AddFeeEarner();
  }
  feeEarner_->Reference(txtReference_->Text().toStdString());
  feeEarner_->GroupUniqueID(cmbGroup_->SelectedFeeEarnerGroupUniqueID());
}

}  // namespace qv
