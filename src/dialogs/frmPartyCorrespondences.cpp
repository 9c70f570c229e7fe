#include "dialogs/frmPartyCorrespondences.h"

#include <QEvent>
#include <QLineEdit>

#include "controls/mdControlLook.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "dialogs/mdWholeNumberText.h"
#include "model/entities/clsPROCommsCounter.h"

namespace qv {

frmPartyCorrespondences::frmPartyCorrespondences(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPartyCorrespondences"), QStringLiteral("Correspondences"), 6855, 2895,
                        "Party's Correspondences", parent) {
  SetHeader(QStringLiteral("Correspondences"), QStringLiteral("Calls, letters in and letters out"), 15);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Correspondences"), 120, 1320, 6615, 855);
  txtCalls_ = AddCountBox(bxGeneral, QStringLiteral("txtCalls"), QStringLiteral("Calls:*"), 840);
  txtLettersIn_ = AddCountBox(bxGeneral, QStringLiteral("txtLettersIn"), QStringLiteral("Letters In:*"), 3240);
  txtLettersOut_ = AddCountBox(bxGeneral, QStringLiteral("txtLettersOut"), QStringLiteral("Letters Out:*"), 5640);
  AddSaveAndCancel(4440, 2280);
}

oIntegerBox* frmPartyCorrespondences::AddCountBox(QWidget* parent, const QString& name, const QString& label,
                                                  int left) {
  auto* box = new oIntegerBox(parent);
  box->setObjectName(name);
  Place(box, left, 360, 855, 285);
  AddLabel(parent, label, left, 360, 1200);
  return box;
}

void frmPartyCorrespondences::Initialise(std::shared_ptr<clsPROCommsCounter> counter, int focusBox) {
  Load();
  counter_ = std::move(counter);
  focusBox_ = focusBox;
  if (!counter_) return;
  txtCalls_->Text(QString::number(counter_->Calls()));
  txtLettersIn_->Text(QString::number(counter_->LettersIn()));
  txtLettersOut_->Text(QString::number(counter_->LettersOut()));
}

void frmPartyCorrespondences::changeEvent(QEvent* event) {
  frmCaseWorkEditor::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusChosenBox();
}

void frmPartyCorrespondences::FocusChosenBox() {
  oIntegerBox* box = focusBox_ == kCalls       ? txtCalls_
                     : focusBox_ == kLettersIn ? txtLettersIn_
                     : focusBox_ == kLettersOut ? txtLettersOut_
                                                : nullptr;
  if (box) box->TextBox()->setFocus(Qt::OtherFocusReason);
}

bool frmPartyCorrespondences::CheckEntry() {
  for (oIntegerBox* box : {txtCalls_, txtLettersIn_, txtLettersOut_}) {
    if (CountFromText(box->Text().toStdString())) continue;
    SetBoxBackColour(box->TextBox(), colours::kRefused);
    box->TextBox()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void frmPartyCorrespondences::StoreEntry() {
  if (!counter_) return;
  // CheckEntry has passed every box.
  counter_->Calls(*CountFromText(txtCalls_->Text().toStdString()));
  counter_->LettersIn(*CountFromText(txtLettersIn_->Text().toStdString()));
  counter_->LettersOut(*CountFromText(txtLettersOut_->Text().toStdString()));
}

}  // namespace qv
