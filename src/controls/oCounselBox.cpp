/*
 * Chains the controls so that each step unlocks the next. Ticking counsel enables the list and the
 * success fee tick, picking an entry sets that tick from the counsel's own setting, the fee tick
 * enables the VAT override, and the override enables the rate box. Each list entry carries the
 * counsel's Index() as item data, and SelectedCounsel turns it back into the bill's object
 * whenever one is needed. The list does not follow the bill by itself, so Refill has to run after
 * a change to its counsel, as AddCounsel and EditCounsel make it do.
 */
#include "controls/oCounselBox.h"

#include <QLabel>
#include <QPainter>

#include "controls/PickerList.h"
#include "controls/mdControlLook.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "model/entities/clsPROBill.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

QLabel* RightAlignedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(WindowFont());
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// The children are built in the order the header declares them, which Qt takes as the default tab
// order: counsel tick, list, Edit, Add, success fee tick, override tick, rate.
oCounselBox::oCounselBox(std::shared_ptr<clsPROBill> bill, QWidget* parent)
    : QWidget(parent),
      bill_(std::move(bill)),
      chkCounsel_(new oCheckBox(this)),
      cmbCounsel_(new PickerList(this)),
      cmdEdit_(new oCustomButton(QStringLiteral("Edit"), this)),
      cmdNew_(new oCustomButton(QStringLiteral("Add"), this)),
      chkSuccessFee_(new oCheckBox(this)),
      chkOverrideSuccessFeeVAT_(new oCheckBox(this)),
      txtSuccessFeeVATRate_(new oDecimalBox(this)),
      lblCounsel_(RightAlignedLabel(QStringLiteral("Counsel:"), this)),
      lblSuccessFee_(RightAlignedLabel(QStringLiteral("Success Fee:"), this)),
      lblOverride_(RightAlignedLabel(QStringLiteral("Override Success Fee VAT:"), this)),
      lblPercent_(RightAlignedLabel(QStringLiteral("%"), this)) {
  setFont(WindowFont());
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(colours::kWhite));
  setPalette(white);
  chkCounsel_->setObjectName(QStringLiteral("chkCounsel"));
  cmbCounsel_->setObjectName(QStringLiteral("cmbCounsel"));
  cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
  cmdNew_->setObjectName(QStringLiteral("cmdNew"));
  chkSuccessFee_->setObjectName(QStringLiteral("chkSuccessFee"));
  chkOverrideSuccessFeeVAT_->setObjectName(QStringLiteral("chkOverrideSuccessFeeVAT"));
  txtSuccessFeeVATRate_->setObjectName(QStringLiteral("txtSuccessFeeVATRate"));
  txtSuccessFeeVATRate_->Range(FieldRangeOf("clsPRODisbursement", "SuccessFeeVATRate"));

  // The design state.
  cmbCounsel_->setEnabled(false);
  chkSuccessFee_->Enabled(false);
  chkOverrideSuccessFeeVAT_->Enabled(false);
  txtSuccessFeeVATRate_->Enabled(false);
  // Add and Edit need the counsel editor, which the program registers.
  cmdNew_->Enabled(static_cast<bool>(RegisteredCounselEditor()));
  EnableEdit(true);

  connect(chkCounsel_, &oCheckBox::Click, this, &oCounselBox::OnCounselTicked);
  connect(cmbCounsel_, &PickerList::EntrySet, this, &oCounselBox::OnEntrySelected);
  connect(chkSuccessFee_, &oCheckBox::Click, this, &oCounselBox::OnSuccessFeeTicked);
  connect(chkOverrideSuccessFeeVAT_, &oCheckBox::Click, this, &oCounselBox::OnOverrideTicked);
  connect(cmdNew_, &oCustomButton::Click, this, &oCounselBox::AddCounsel);
  connect(cmdEdit_, &oCustomButton::Click, this, &oCounselBox::EditCounsel);

  setFixedSize(TwipsToPixelsX(kWidth, this), TwipsToPixelsY(kHeight, this));
  LayOut();
  Refill();
}

bool oCounselBox::Counsel() const { return chkCounsel_->Checked(); }
void oCounselBox::Counsel(bool value) { chkCounsel_->Checked(value); }
bool oCounselBox::SuccessFee() const { return chkSuccessFee_->Checked(); }
void oCounselBox::SuccessFee(bool value) { chkSuccessFee_->Checked(value); }
bool oCounselBox::OverrideSuccessFeeVAT() const { return chkOverrideSuccessFeeVAT_->Checked(); }
void oCounselBox::OverrideSuccessFeeVAT(bool value) { chkOverrideSuccessFeeVAT_->Checked(value); }
QString oCounselBox::SuccessFeeVATRate() const { return txtSuccessFeeVATRate_->Text(); }
void oCounselBox::SuccessFeeVATRate(const QString& rate) { txtSuccessFeeVATRate_->Text(rate); }

std::shared_ptr<clsPROCounsel> oCounselBox::SelectedCounsel() const {
  const auto index = cmbCounsel_->SelectedItemData();
  // Item data count from 1, so with two counsel a value of 0 or 3 gives null. The bill is tested
  // first because the last test reads its list.
  if (!bill_ || !index || *index < 1 || *index > bill_->CounselList().Count()) return nullptr;
  return bill_->Counsel(*index);
}

std::string oCounselBox::CounselUniqueID() const {
  // Unticking leaves the list's selection alone, so the tick has to be asked before the selection
  // counts.
  if (!Counsel()) return {};
  const auto counsel = SelectedCounsel();
  return counsel ? counsel->UniqueID() : std::string();
}

void oCounselBox::CounselUniqueID(const std::string& uniqueID) {
  if (uniqueID.empty() || !bill_) return;
  // This selects the entry but does not tick the counsel box. A host loading a counsel's fee must
  // also call Counsel(true), or the ID reads back as empty.
  if (const auto counsel = bill_->CounselByUniqueID(uniqueID)) cmbCounsel_->SelectItemData(counsel->Index());
}

void oCounselBox::EnableEdit(bool value) {
  cmdEdit_->Enabled(value && static_cast<bool>(RegisteredCounselEditor()));
}

void oCounselBox::OnCounselTicked(bool value) {
  cmbCounsel_->setEnabled(value);
  EnableEdit(value);
  chkSuccessFee_->Enabled(value);
  if (!chkSuccessFee_->Enabled()) chkSuccessFee_->Checked(false);
  // With nothing selected the first entry is taken, before SelectedCounsel is asked below, so that
  // a tick on a filled list can name a counsel at once.
  if (cmbCounsel_->currentIndex() < 0 && cmbCounsel_->count() > 0) cmbCounsel_->SelectPosition(0);
  // Ticked with no counsel to name (a host can tick a box that is
  // disabled for want of counsel), nothing is reported.
  if (value) {
    if (const auto counsel = SelectedCounsel()) emit CounselSelected(counsel);
  }
}

void oCounselBox::OnEntrySelected() {
  const auto counsel = SelectedCounsel();
  if (!counsel) return;
  // The fee tick follows the counsel picked, whatever was set before: enabled and ticked for one
  // with a success fee, disabled and unticked for one without.
  chkSuccessFee_->Enabled(counsel->SuccessFee());
  chkSuccessFee_->Checked(chkSuccessFee_->Enabled());
  emit CounselSelected(counsel);
}

void oCounselBox::OnSuccessFeeTicked(bool value) {
  chkOverrideSuccessFeeVAT_->Enabled(value);
  if (!value) chkOverrideSuccessFeeVAT_->Checked(false);
}

void oCounselBox::OnOverrideTicked(bool value) {
  txtSuccessFeeVATRate_->Enabled(value);
  // The rate goes back to 0 so that one typed earlier is not still read through SuccessFeeVATRate.
  if (!value) txtSuccessFeeVATRate_->Text(QStringLiteral("0"));
}

void oCounselBox::Refill() {
  // The selection is noted before clear() empties the list, and by item data instead of row, since
  // the user order can put the same counsel in another row. With nothing selected, the value noted
  // by an earlier refill stays: a "2" noted once is looked for again next time.
  if (const auto index = cmbCounsel_->SelectedItemData()) rememberedItem_ = QString::number(*index);
  cmbCounsel_->clear();
  if (!bill_) return;
  for (const auto& counsel : bill_->CounselList().InUserOrder())
    cmbCounsel_->AddEntry(QString::fromStdString(counsel->Name()), counsel->Index());
  chkCounsel_->Enabled(bill_->CounselList().Count() > 0);
  if (!rememberedItem_.isEmpty()) cmbCounsel_->SelectItemData(rememberedItem_.toLong());
  EnableEdit(cmbCounsel_->currentIndex() >= 0);
}

void oCounselBox::AddCounsel() {
  const auto& factory = RegisteredCounselEditor();
  if (!factory) return;
  if (auto dialog = factory(bill_, nullptr)) {
    ShowModal(*dialog);
    dialog->Unload();
  }
  // The dialog's outcome is not looked at, so the list is filled again however it was closed.
  Refill();
}

void oCounselBox::EditCounsel() {
  const auto& factory = RegisteredCounselEditor();
  const auto counsel = SelectedCounsel();
  if (!factory || !counsel) return;
  if (auto dialog = factory(bill_, counsel)) {
    ShowModal(*dialog);
    dialog->Unload();
  }
  Refill();
}

void oCounselBox::LayOut() {
  auto place = [this](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this), TwipsToPixelsX(width, this),
                   TwipsToPixelsY(height, this));
  };
  // The labels hold "Success Fee:" whole in the widest face that stands in
  // for Tahoma (DejaVu Sans), their ticks just after them.
  place(lblCounsel_, 0, 120, 1080, 285);
  chkCounsel_->move(TwipsToPixelsX(1140, this), TwipsToPixelsY(120, this));
  // The list is 315 high in a row of 285, so it starts 15 higher to keep both centred at 262.5
  // twips.
  place(cmbCounsel_, 1440, 120 - 15, 2655, 315);
  place(cmdEdit_, 4200, 120, 615, 285);
  place(cmdNew_, 4920, 120, 615, 285);
  place(lblSuccessFee_, 0, 600, 1080, 285);
  chkSuccessFee_->move(TwipsToPixelsX(1140, this), TwipsToPixelsY(600, this));
  place(lblOverride_, 1440, 600, 2295, 285);
  chkOverrideSuccessFeeVAT_->move(TwipsToPixelsX(3840, this), TwipsToPixelsY(600, this));
  place(lblPercent_, 4200, 600, 255, 285);
  place(txtSuccessFeeVATRate_, 4680, 600, 855, 285);
}

void oCounselBox::resizeEvent(QResizeEvent* event) {
  // The block always keeps its own size.
  LayOut();
  QWidget::resizeEvent(event);
}

void oCounselBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(colours::kWhite));
  const QColor rule(ColourFromBGR(0xE0E0E0));
  p.fillRect(0, 0, width(), 1, rule);
  // 960 is 15 twips short of kHeight, one pixel at 96 dpi: the block is then 65 pixels high and
  // this rule fills row 64, its last.
  p.fillRect(0, TwipsToPixelsY(960, this), width(), 1, rule);
}

}  // namespace qv
