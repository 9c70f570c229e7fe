/*
 * Edits one item of a cover sheet through a copy of its values in the controls. Initialise loads
 * the form and fills the controls from the item, RequiredTexts hands the wording to the base
 * editor, and StoreEntry writes all five values back. The item itself stays as it was until
 * StoreEntry runs. Initialise has to come first, as it sets the item that StoreEntry works on;
 * without an item both leave the values alone.
 */
#include "dialogs/frmFrontBackSheetItemEdit.h"

#include <QComboBox>

#include "controls/mdComboboxSelect.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROFrontBackSheetItem.h"

namespace qv {

frmFrontBackSheetItemEdit::frmFrontBackSheetItemEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmFrontBackSheetItemEdit"), QStringLiteral("Front / Back Sheet Item"), 7335,
                        5055, "Sheet Item", parent) {
  SetHeader(QStringLiteral("Front / Back Sheet Item"),
            QStringLiteral("Customise an individual item on your bill's front or back sheet"), 11);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"),
                               QStringLiteral("Front / Back Sheet Item Information"), 120, 1320, 7095, 3000);
  auto makeCheck = [&](const QString& name, const QString& label, int left) {
    auto* check = new oCheckBox(bxGeneral);
    check->setObjectName(name);
    Place(check, left, 360, 240, 285);
    AddLabel(bxGeneral, label, left, 360, 840);
    return check;
  };
  chkBold_ = makeCheck(QStringLiteral("chkBold"), QStringLiteral("Bold:"), 1200);
  chkUnderline_ = makeCheck(QStringLiteral("chkUnderline"), QStringLiteral("Underline:"), 2520);
  chkBorder_ = makeCheck(QStringLiteral("chkBorder"), QStringLiteral("Border:"), 3840);
  cmbAlignment_ = new QComboBox(bxGeneral);
  cmbAlignment_->setObjectName(QStringLiteral("cmbAlignment"));
  cmbAlignment_->setEditable(false);
  cmbAlignment_->setFont(WindowFont());
  Place(cmbAlignment_, 5400, 360, 1455, 315);
  AddLabel(bxGeneral, QStringLiteral("Alignment:"), 5400, 360, 1080);
  txtText_ = MakeTextBox(bxGeneral, QStringLiteral("txtText"));
  Place(txtText_, 1200, 840, 5655, 1920);
  AddLabel(bxGeneral, QStringLiteral("Text:*"), 1200, 840);
  AddSaveAndCancel(4920, 4440);
}

void frmFrontBackSheetItemEdit::Form_Load() {
  // Cleared first so that a second load does not list each alignment twice. The three words are
  // also what StoreEntry writes into the item, so rewording one changes the stored value.
  cmbAlignment_->clear();
  cmbAlignment_->addItems({QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")});
  cmbAlignment_->setCurrentIndex(0);
}

void frmFrontBackSheetItemEdit::Initialise(std::shared_ptr<clsPROFrontBackSheetItem> item) {
  // Form_Load supplies the alignment choices, so loading comes before the selection by text below,
  // which would otherwise have an empty list to search.
  Load();
  item_ = std::move(item);
  if (!item_) return;
  chkBold_->Checked(item_->Bold());
  chkUnderline_->Checked(item_->Underline());
  chkBorder_->Checked(item_->Border());
  ComboboxSelectByText(cmbAlignment_, QString::fromStdString(item_->Alignment()));
  txtText_->Text(QString::fromStdString(item_->Text()));
  // An untouched placeholder is shown as an empty box, so RequiredTexts reports an empty text
  // until the user writes something.
  if (txtText_->Text() == QString::fromLatin1(kPlaceholder)) txtText_->Text(QString());
}

std::vector<std::string> frmFrontBackSheetItemEdit::RequiredTexts() const { return {txtText_->Text().toStdString()}; }

void frmFrontBackSheetItemEdit::StoreEntry() {
  if (!item_) return;
  item_->Bold(chkBold_->Checked());
  item_->Underline(chkUnderline_->Checked());
  item_->Border(chkBorder_->Checked());
  item_->Alignment(cmbAlignment_->currentText().toStdString());
  item_->Text(txtText_->Text().toStdString());
}

}  // namespace qv
