/*
 * Builds the editor for one section of a bill and carries its values between the boxes and the
 * model. The constructor lays out the controls, Initialise copies an existing section into them,
 * and StoreEntry copies them back. A null section stands for one still to be created, which is why
 * the bill is kept beside it. Nothing typed in the boxes reaches the section before StoreEntry
 * runs.
 */
#include "dialogs/frmPrecedentHBSectionEdit.h"

#include <QLabel>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {

frmPrecedentHBSectionEdit::frmPrecedentHBSectionEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPrecedentHBSectionEdit"), QStringLiteral("Precedent H Section"), 6735,
                        6450, "Section", parent) {
  SetHeader(QStringLiteral("Section"), QStringLiteral("Change settings for a Precedent H Section"), 28);

  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Section Setup"), 120, 1320, 6495, 3240);
  txtName_ = MakeTextBox(bxGeneral, QStringLiteral("txtName"));
  txtName_->MultiLine(false);
  txtName_->SpellCheck(false);
  Place(txtName_, 2160, 360, 4215, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 2160, 360, 1980);

  txtAssumptions_ = MakeTextBox(bxGeneral, QStringLiteral("txtAssumptions"));
  txtAssumptions_->CharacterAllowance(900);
  txtAssumptions_->OverRun(false);
  Place(txtAssumptions_, 2160, 780, 4215, 1605);
  AddLabel(bxGeneral, QStringLiteral("Assumptions:"), 2160, 780, 1980);

  txtExplanationOfDisbursements_ = MakeTextBox(bxGeneral, QStringLiteral("txtExplanationOfDisbursements"));
  txtExplanationOfDisbursements_->CharacterAllowance(60);
  txtExplanationOfDisbursements_->OverRun(false);
  Place(txtExplanationOfDisbursements_, 2160, 2520, 4215, 585);
  // Two lines beside the two-line box.
  AddLabel(bxGeneral, QStringLiteral("Explanation of Disbursements:"), 2160, 2520, 1980, 585)->setWordWrap(true);

  oFrame* bxSettlementOptions = AddFrame(Body(), QStringLiteral("bxSettlementOptions"),
                                         QStringLiteral("Settlement Options"), 120, 4680, 6495, 1080);
  chkNegotiation_ = AddTick(bxSettlementOptions, QStringLiteral("chkNegotiation"), QStringLiteral("Negotiation:"),
                            2160, 360);
  chkMediation_ =
      AddTick(bxSettlementOptions, QStringLiteral("chkMediation"), QStringLiteral("Mediation:"), 2160, 660);

  AddSaveAndCancel(4320, 5880);
}

oCheckBox* frmPrecedentHBSectionEdit::AddTick(QWidget* parent, const QString& name, const QString& label, int left,
                                              int top) {
  auto* box = new oCheckBox(parent);
  box->setObjectName(name);
  Place(box, left, top);
  // AddLabel takes the left edge of the control it names, not its own, so the same left and top
  // serve both calls: with left 2160 the text stands before the box and the tick at 2160.
  AddLabel(parent, label, left, top, 1980);
  return box;
}

void frmPrecedentHBSectionEdit::Initialise(std::shared_ptr<clsPROBill> bill,
                                           std::shared_ptr<clsPROPrecedentHBSection> section) {
  Load();
  bill_ = std::move(bill);
  section_ = std::move(section);
  // With no section the bill is still kept, since StoreEntry needs it to create one; the boxes are
  // then not filled from the model.
  if (!section_) return;
  txtName_->Text(QString::fromStdString(section_->Name()));
  txtAssumptions_->Text(QString::fromStdString(section_->Assumptions()));
  txtExplanationOfDisbursements_->Text(QString::fromStdString(section_->ExplanationOfDisbursements()));
  chkMediation_->Checked(section_->Mediation());
  chkNegotiation_->Checked(section_->Negotiation());
}

// Only the name has to be filled in; the assumptions, the explanation and the two ticks may be
// left empty.
std::vector<std::string> frmPrecedentHBSectionEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

void frmPrecedentHBSectionEdit::StoreEntry() {
  // The section is created only at this point and kept in section_, so a second store writes to
  // the same one instead of adding another. With neither a section nor a bill there is nothing to
  // write to, and nothing is stored.
  if (!section_) {
    if (!bill_) return;
    section_ = bill_->AddPrecedentHBSection();
  }
  section_->Name(txtName_->Text().toStdString());
  section_->Assumptions(txtAssumptions_->Text().toStdString());
  section_->ExplanationOfDisbursements(txtExplanationOfDisbursements_->Text().toStdString());
  section_->Mediation(chkMediation_->Checked());
  section_->Negotiation(chkNegotiation_->Checked());
}

}  // namespace qv
