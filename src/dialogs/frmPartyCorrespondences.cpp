/*
 * Shows three counts of a communications counter in integer boxes and writes them back when the
 * entry is stored. Initialise fills the boxes and remembers which one is to have the focus, but
 * the focus itself is set later, when the window becomes active. StoreEntry reads the boxes' texts
 * back into numbers and writes all three or none.
 */
#include "dialogs/frmPartyCorrespondences.h"

#include <QEvent>
#include <QLineEdit>

#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/values/mdWholeNumberText.h"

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

// The object name also picks the range: without its first three letters "txtLettersIn" becomes
// "LettersIn", the field looked up on clsPROCommsCounter. A new box must therefore be named "txt"
// plus the exact field name.
oIntegerBox* frmPartyCorrespondences::AddCountBox(QWidget* parent, const QString& name, const QString& label,
                                                  int left) {
  auto* box = new oIntegerBox(parent);
  box->setObjectName(name);
  // A count is typed whole: a fraction or a negative number is refused at
  // the box.
  box->Range(FieldRangeOf("clsPROCommsCounter", name.mid(3).toStdString()));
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
  // Qt sends this event both on gaining and on losing activation, so isActiveWindow leaves out the
  // loss. Coming back from another window moves the focus to the chosen box again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusChosenBox();
}

void frmPartyCorrespondences::FocusChosenBox() {
  // Until Initialise runs, focusBox_ is 0, which matches no box and leaves the focus where it is.
  oIntegerBox* box = focusBox_ == kCalls       ? txtCalls_
                     : focusBox_ == kLettersIn ? txtLettersIn_
                     : focusBox_ == kLettersOut ? txtLettersOut_
                                                : nullptr;
  if (box) box->TextBox()->setFocus(Qt::OtherFocusReason);
}

void frmPartyCorrespondences::StoreEntry() {
  const auto calls = CountFromText(txtCalls_->Text().toStdString());
  const auto lettersIn = CountFromText(txtLettersIn_->Text().toStdString());
  const auto lettersOut = CountFromText(txtLettersOut_->Text().toStdString());
  // Save has found every box good; a count it could not read is never
  // written as another.
  if (!counter_ || !calls || !lettersIn || !lettersOut) return;
  counter_->Calls(*calls);
  counter_->LettersIn(*lettersIn);
  counter_->LettersOut(*lettersOut);
}

}  // namespace qv
