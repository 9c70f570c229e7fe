/*
 * Builds and fills a small dialog for a name and one number, whose window name, captions, icon
 * group and number label all come from the derived editor's layout. The constructor makes both
 * boxes once; Show then loads the dialog, keeps the part and puts in the texts of an existing
 * entry. Writing the entry back is left to the derived editor.
 */
#include "dialogs/frmPartNamedValueEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROPart.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmPartNamedValueEdit::frmPartNamedValueEdit(const Layout& layout, QWidget* parent)
    : frmCaseWorkEditor(QString::fromLatin1(layout.formName), QString::fromLatin1(layout.title), 5415, 3495,
                        layout.title, parent) {
  const QString title = QString::fromLatin1(layout.title);
  SetHeader(title, QString::fromLatin1(layout.subCaption), layout.iconGroup);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), title, 120, 1320, 5175, 1080);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->SpellCheck(false);
  txtName_->AllowReplacements(true);
  // Text and caret come in by reference, so a replacement can change the name and move the caret
  // in one step.
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, 1200, 360, 3735, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  txtNumber_ = new oDecimalBox(bxGeneral);
  txtNumber_->setObjectName(QString::fromLatin1(layout.numberName));
  Place(txtNumber_, 1200, 690, 1095, 285);
  AddLabel(bxGeneral, QString::fromLatin1(layout.numberLabel), 1200, 690);
  AddSaveAndCancel(3000, 2880);
}

void frmPartNamedValueEdit::Show(std::shared_ptr<clsPROPart> part, bool hasEntry, const std::string& name,
                                 const std::string& number) {
  Load();
  part_ = std::move(part);
  // For a new entry the name and number arguments are ignored; the part has been kept by then.
  if (!hasEntry) return;
  txtName_->Text(QString::fromStdString(name));
  txtNumber_->Text(QString::fromStdString(number));
}

// The number is taken as the box gives it; only the name must be filled.
std::vector<std::string> frmPartNamedValueEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

}  // namespace qv
