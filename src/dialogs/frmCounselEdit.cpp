/*
 * Edits one counsel of a bill, or creates one when saved. Initialise must record the bill and
 * counsel before loading, because Form_Load builds the type list from them; it then fills the
 * controls from an existing counsel. StoreEntry writes all the controls back, first adding a
 * counsel to the bill if none was given. Register offers the same editor, already initialised, to
 * other dialogs through a factory.
 */
#include "dialogs/frmCounselEdit.h"

#include <QComboBox>
#include <QLabel>

#include "controls/mdComboboxSelect.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {
// The common left edge of the input controls in both frames.
constexpr int kControlLeft = 1800;
}  // namespace

frmCounselEdit::frmCounselEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmCounselEdit"), QStringLiteral("Counsel"), 5655, 6015, "Counsel", parent) {
  SetHeader(QStringLiteral("Counsel"), QStringLiteral("Change settings for a barrister"), 4);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Counsel Setup"), 120, 1320, 5415,
                               1560);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->SpellCheck(false);
  txtName_->AllowReplacements(true);
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, kControlLeft, 360, 3375, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), kControlLeft, 360, 1620);
  chkVAT_ = new oCheckBox(bxGeneral);
  chkVAT_->setObjectName(QStringLiteral("chkVAT"));
  Place(chkVAT_, kControlLeft, 720);
  AddLabel(bxGeneral, QStringLiteral("VAT:"), kControlLeft, 720, 1620);
  chkSuccessFee_ = new oCheckBox(bxGeneral);
  chkSuccessFee_->setObjectName(QStringLiteral("chkSuccessFee"));
  Place(chkSuccessFee_, kControlLeft, 1080);
  AddLabel(bxGeneral, QStringLiteral("Success Fee:"), kControlLeft, 1080, 1620);
  txtSuccessFeeRate_ = new oDecimalBox(bxGeneral);
  txtSuccessFeeRate_->setObjectName(QStringLiteral("txtSuccessFeeRate"));
  // The limits are looked up by class and field name rather than written here, so these strings
  // must match the names the lookup knows.
  txtSuccessFeeRate_->Range(FieldRangeOf("clsPROCounsel", "SuccessFeeRate"));
  // Placed from the common edge to leave room for the tick box: the rate starts at 1800 + 360 =
  // 2160 and ends at 3255, and the percent sign follows at 3315.
  Place(txtSuccessFeeRate_, kControlLeft + 360, 1080, 1095, 285);
  // Starts disabled to agree with the unticked box; the handler below keeps the two in step.
  txtSuccessFeeRate_->setEnabled(false);
  auto* percent = new QLabel(QStringLiteral("%"), bxGeneral);
  percent->setTextFormat(Qt::PlainText);
  Place(percent, kControlLeft + 1515, 1080, 240, 285);
  connect(chkSuccessFee_, &oCheckBox::Click, this, [this](bool value) {
    txtSuccessFeeRate_->setEnabled(value);
    // Unticking resets the rate, so a counsel without a success fee is not saved with a rate typed
    // earlier.
    if (!value) txtSuccessFeeRate_->Text(QStringLiteral("0"));
  });

  oFrame* bxHB = AddFrame(Body(), QStringLiteral("bxPrecedentHBOptions"), QStringLiteral("Precedent H Options"), 120,
                          3000, 5415, 1440);
  cmbHBCounselType_ = new QComboBox(bxHB);
  cmbHBCounselType_->setObjectName(QStringLiteral("cmbHBCounselType"));
  Place(cmbHBCounselType_, kControlLeft, 360, 1695, 315);
  AddLabel(bxHB, QStringLiteral("Type:"), kControlLeft, 360, 1620);
  cmbHBYearsSinceCalled_ = new QComboBox(bxHB);
  cmbHBYearsSinceCalled_->setObjectName(QStringLiteral("cmbHBYearsSinceCalled"));
  Place(cmbHBYearsSinceCalled_, kControlLeft, 720, 1695, 315);
  AddLabel(bxHB, QStringLiteral("Years Since Called:"), kControlLeft, 720, 1620);
  txtHBHourlyRate_ = new oDecimalBox(bxHB);
  txtHBHourlyRate_->setObjectName(QStringLiteral("txtHBHourlyRate"));
  txtHBHourlyRate_->Range(FieldRangeOf("clsPROCounsel", "HBHourlyRate"));
  Place(txtHBHourlyRate_, kControlLeft, 1080, 1095, 285);
  AddLabel(bxHB, QStringLiteral("Hourly Rate:"), kControlLeft, 1080, 1620);

  AddSaveAndCancel(3240, 5400);
}

void frmCounselEdit::Register() {
  // The editor is initialised before it is handed over, so the caller needs nothing but the dialog
  // interface to show it. Ownership passes to the caller.
  RegisterCounselEditor([](const std::shared_ptr<clsPROBill>& bill, const std::shared_ptr<clsPROCounsel>& counsel) {
    auto editor = std::make_unique<frmCounselEdit>();
    editor->Initialise(bill, counsel);
    return std::unique_ptr<IModalDialog>(std::move(editor));
  });
}

// Tells whether another counsel of the bill holds the type. The edited counsel is left out by its
// unique ID, otherwise its own type would be missing from its list.
bool frmCounselEdit::CounselTypeInUse(const std::string& type) const {
  if (!bill_) return false;
  // A new counsel has no ID yet, so an empty one is compared instead.
  const std::string ownID = counsel_ ? counsel_->UniqueID() : std::string();
  for (const auto& other : bill_->CounselCollection())
    if (other->HBCounselType() == type && other->UniqueID() != ownID) return true;
  return false;
}

void frmCounselEdit::Form_Load() {
  cmbHBCounselType_->clear();
  // None is offered whatever the others hold. If another counsel is Leading, the list reads None,
  // Junior; if both types are taken, None is all that remains.
  cmbHBCounselType_->addItem(QStringLiteral("None"));
  for (const char* type : {"Leading", "Junior"})
    if (!CounselTypeInUse(type)) cmbHBCounselType_->addItem(QString::fromLatin1(type));
  cmbHBCounselType_->setCurrentIndex(0);
  cmbHBYearsSinceCalled_->clear();
  cmbHBYearsSinceCalled_->addItem(QStringLiteral("None"));
  // The entries are None, 1 to 10, 11+ and QC, thirteen in all. They are stored as text, so
  // changing a wording would leave saved values without a match.
  for (int years = 1; years <= 10; ++years) cmbHBYearsSinceCalled_->addItem(QString::number(years));
  cmbHBYearsSinceCalled_->addItem(QStringLiteral("11+"));
  cmbHBYearsSinceCalled_->addItem(QStringLiteral("QC"));
  cmbHBYearsSinceCalled_->setCurrentIndex(0);
}

void frmCounselEdit::Initialise(std::shared_ptr<clsPROBill> bill, std::shared_ptr<clsPROCounsel> counsel) {
  // The type list is built knowing which counsel is edited.
  bill_ = std::move(bill);
  counsel_ = std::move(counsel);
  Load();
  // A new counsel keeps the defaults that loading has set.
  if (!counsel_) return;
  txtName_->Text(QString::fromStdString(counsel_->Name()));
  chkVAT_->Checked(counsel_->VAT());
  chkSuccessFee_->Checked(counsel_->SuccessFee());
  // Set after the tick box, so that the zero written by the Click handler cannot replace the
  // stored rate.
  txtSuccessFeeRate_->Text(QString::fromStdString(counsel_->SuccessFeeRate()));
  ComboboxSelectByText(cmbHBCounselType_, QString::fromStdString(counsel_->HBCounselType()));
  ComboboxSelectByText(cmbHBYearsSinceCalled_, QString::fromStdString(counsel_->HBYearsSinceCalled()));
  txtHBHourlyRate_->Text(QString::fromStdString(counsel_->HBHourlyRate()));
}

// The name alone is required; the other controls have usable defaults.
std::vector<std::string> frmCounselEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

void frmCounselEdit::StoreEntry() {
  if (!counsel_) {
    if (!bill_) return;
    // The new counsel is kept in counsel_, so storing again updates it instead of adding a second
    // one.
    counsel_ = bill_->AddCounsel();
  }
  counsel_->Name(txtName_->Text().toStdString());
  counsel_->VAT(chkVAT_->Checked());
  counsel_->SuccessFee(chkSuccessFee_->Checked());
  counsel_->SuccessFeeRate(txtSuccessFeeRate_->Text().toStdString());
  // The choice None is stored as that word. The check for types in use asks about Leading and
  // Junior alone, so many counsel may have None.
  counsel_->HBCounselType(cmbHBCounselType_->currentText().toStdString());
  counsel_->HBYearsSinceCalled(cmbHBYearsSinceCalled_->currentText().toStdString());
  counsel_->HBHourlyRate(txtHBHourlyRate_->Text().toStdString());
}

}  // namespace qv
