/*
 * Builds the dialog for one fee-earner group and moves its settings between the controls and the
 * entity. Form_Load fills the schedule group list and the name suggestions from the current bill,
 * Initialise then shows the given group over those defaults, and StoreEntry writes every control
 * back, first adding a group to the bill if none was given. The enhancement rate box depends on
 * the Enhance tick: OnEnhanceTicked enables it or sets it to zero.
 */
#include "dialogs/frmFeeEarnerGroupEdit.h"

#include <QLabel>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oFrame.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {

namespace {
constexpr int kControlLeft = 2280;
}  // namespace

frmFeeEarnerGroupEdit::frmFeeEarnerGroupEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmFeeEarnerGroupEdit"), QStringLiteral("Fee Earner Group"), 5655, 5895,
                        "Fee Earner Group", parent) {
  SetHeader(QStringLiteral("Fee Earner Group"), QStringLiteral("Change settings for a fee earner group"), 10);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Group Setup"), 120, 1320, 5415,
                               3840);
  txtReference_ = new oAllPurposeBox(bxGeneral);
  txtReference_->setObjectName(QStringLiteral("txtReference"));
  Place(txtReference_, kControlLeft, 360, 1335, 285);
  AddLabel(bxGeneral, QStringLiteral("Reference:*"), kControlLeft, 360, 2040);

  txtName_ = new oTypeAheadBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->RemoveDuplicates(true);
  Place(txtName_, kControlLeft, 720, 2895, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), kControlLeft, 720, 2040);

  chkOmitReferenceFromBill_ = AddTick(bxGeneral, QStringLiteral("chkOmitReferenceFromBill"),
                                      QStringLiteral("Omit Reference from Bill:"), 1080);
  chkOmitNameFromBill_ = AddTick(bxGeneral, QStringLiteral("chkOmitNameFromBill"),
                                 QStringLiteral("Omit Name from Bill:"), 1440);

  cmbCLSScheduleGroup_ = new oFeeEarnerGroupCombo(CurrentBill(), bxGeneral);
  cmbCLSScheduleGroup_->setObjectName(QStringLiteral("cmbCLSScheduleGroup"));
  Place(cmbCLSScheduleGroup_, kControlLeft, 1800, 1935, 315);
  AddLabel(bxGeneral, QStringLiteral("CLS Schedule Group:"), kControlLeft, 1800, 2040);

  chkCLS_ = AddTick(bxGeneral, QStringLiteral("chkCLS"), QStringLiteral("CLS Rates Apply:"), 2220);
  chkEnhance_ = AddTick(bxGeneral, QStringLiteral("chkEnhance"), QStringLiteral("Enhance:"), 2580);
  txtEnhancementRate_ = new oDecimalBox(bxGeneral);
  txtEnhancementRate_->setObjectName(QStringLiteral("txtEnhancementRate"));
  txtEnhancementRate_->Range(FieldRangeOf("clsPROFeeEarnerGroup", "EnhancementRate"));
  // The box shares the tick's row: it starts 360 to the right of the tick and is 1095 wide, so it
  // ends at 1455, and the percent sign follows at 1515.
  Place(txtEnhancementRate_, kControlLeft + 360, 2580, 1095, 285);
  // Starts disabled to match an Enhance tick that is not yet set; from here on OnEnhanceTicked
  // switches it.
  txtEnhancementRate_->setEnabled(false);
  auto* percent = new QLabel(QStringLiteral("%"), bxGeneral);
  percent->setTextFormat(Qt::PlainText);
  Place(percent, kControlLeft + 1515, 2580, 240, 285);
  connect(chkEnhance_, &oCheckBox::Click, this, [this](bool value) { OnEnhanceTicked(value); });

  AddSaveAndCancel(3240, 5280);
}

// Puts a tick and its label on one row at the given top, in the column shared with the other
// controls. The caller keeps the returned pointer, while the box belongs to its Qt parent.
oCheckBox* frmFeeEarnerGroupEdit::AddTick(QWidget* parent, const QString& name, const QString& label, int top) {
  auto* box = new oCheckBox(parent);
  box->setObjectName(name);
  Place(box, kControlLeft, top);
  AddLabel(parent, label, kControlLeft, top, 2040);
  return box;
}

void frmFeeEarnerGroupEdit::Form_Load() {
  // "None" first and chosen: a new group names no CLS schedule group.
  cmbCLSScheduleGroup_->ReadSettings(true, true);
  // Emptied first, so that loading the form again does not offer the names twice.
  txtName_->ClearSuggestions();
  const auto& bill = CurrentBill();
  if (!bill) return;
  const long count = static_cast<long>(bill->FeeEarnerGroupsCollection().size());
  // Order IDs are taken to run from 1 to the number of groups; one that finds no group is skipped.
  for (long orderID = 1; orderID <= count; ++orderID)
    if (const auto group = bill->FeeEarnerGroupByOrderID(orderID))
      txtName_->AddSuggestion(QString::fromStdString(group->Name()), QString(), orderID);
}

void frmFeeEarnerGroupEdit::Initialise(std::shared_ptr<clsPROFeeEarnerGroup> group) {
  Load();
  group_ = std::move(group);
  if (!group_) return;
  txtReference_->Text(QString::fromStdString(group_->Reference()));
  txtName_->Text(QString::fromStdString(group_->Name()));
  chkOmitReferenceFromBill_->Checked(group_->OmitReferenceFromBill());
  chkOmitNameFromBill_->Checked(group_->OmitNameFromBill());
  cmbCLSScheduleGroup_->SelectedFeeEarnerGroupUniqueID(group_->CLSScheduleGroupUniqueID());
  chkCLS_->Checked(group_->CLS());
  // The tick goes before the rate. OnEnhanceTicked writes "0" when told false, so a rate filled in
  // earlier would be lost if setting the tick raised Click.
  chkEnhance_->Checked(group_->Enhance());
  txtEnhancementRate_->Text(QString::fromStdString(group_->EnhancementRate()));
}

void frmFeeEarnerGroupEdit::OnEnhanceTicked(bool value) {
  txtEnhancementRate_->setEnabled(value);
  // A disabled box must not leave an old rate for StoreEntry to write. With 25 typed, unticking
  // gives 0, and ticking again leaves 0 rather than bringing 25 back.
  if (!value) txtEnhancementRate_->Text(QStringLiteral("0"));
}

// These are the two boxes whose labels carry an asterisk.
std::vector<std::string> frmFeeEarnerGroupEdit::RequiredTexts() const {
  return {txtReference_->Text().toStdString(), txtName_->Text().toStdString()};
}

void frmFeeEarnerGroupEdit::StoreEntry() {
  // The bill gets its new group only here. Holding it in group_ means that another store changes
  // the same group instead of adding a second.
  if (!group_) {
    const auto& bill = CurrentBill();
    if (!bill) return;
    group_ = bill->AddFeeEarnerGroup();
  }
  group_->Reference(txtReference_->Text().toStdString());
  group_->Name(txtName_->Text().toStdString());
  group_->OmitReferenceFromBill(chkOmitReferenceFromBill_->Checked());
  group_->OmitNameFromBill(chkOmitNameFromBill_->Checked());
  group_->CLSScheduleGroupUniqueID(cmbCLSScheduleGroup_->SelectedFeeEarnerGroupUniqueID());
  group_->CLS(chkCLS_->Checked());
  group_->Enhance(chkEnhance_->Checked());
  group_->EnhancementRate(txtEnhancementRate_->Text().toStdString());
}

}  // namespace qv
