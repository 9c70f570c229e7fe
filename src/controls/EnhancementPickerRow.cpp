#include "controls/EnhancementPickerRow.h"

#include <QLabel>

#include "controls/PickerList.h"
#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "model/entities/clsPROPart.h"

namespace qv {

namespace {
constexpr int kListWidth = 1935;
constexpr int kRowHeight = 315;
}  // namespace

EnhancementPickerRow::EnhancementPickerRow(QWidget* owner, const std::shared_ptr<clsPROPart>& part,
                                           const QString& caption, int top, int captionLeft, int checkLeft,
                                           int listLeft)
    : QObject(owner),
      part_(part),
      caption_(new QLabel(caption, owner)),
      check_(new oCheckBox(owner)),
      list_(new PickerList(owner)) {
  caption_->setTextFormat(Qt::PlainText);
  caption_->setFont(WindowFont());
  // A long caption wraps onto a second line, in the space below its row;
  // it starts level with its check box, so that the second line of the last
  // row's caption still lies within the control.
  caption_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  caption_->setWordWrap(true);
  caption_->setGeometry(TwipsToPixelsX(captionLeft, owner), TwipsToPixelsY(top + 15, owner),
                        TwipsToPixelsX(checkLeft - 105 - captionLeft, owner), TwipsToPixelsY(2 * kRowHeight - 30, owner));
  check_->move(TwipsToPixelsX(checkLeft, owner), TwipsToPixelsY(top + 15, owner));
  list_->setGeometry(TwipsToPixelsX(listLeft, owner), TwipsToPixelsY(top, owner), TwipsToPixelsX(kListWidth, owner),
                     TwipsToPixelsY(kRowHeight, owner));
  list_->setEnabled(false);
  connect(check_, &oCheckBox::Click, this, &EnhancementPickerRow::OnTicked);
  if (!part_) return;
  for (const auto& enhancement : part_->EnhancementsList().InUserOrder())
    list_->AddEntry(QString::fromStdString(enhancement->Name()), enhancement->Index());
  check_->Enabled(part_->EnhancementsList().Count() > 0);
}

bool EnhancementPickerRow::Include() const { return check_->Checked(); }
void EnhancementPickerRow::Include(bool value) { check_->Checked(value); }

void EnhancementPickerRow::OnTicked(bool value) {
  list_->setEnabled(value);
  if (list_->currentIndex() < 0 && list_->count() > 0) list_->SelectPosition(0);
}

std::string EnhancementPickerRow::EnhancementUniqueID() const {
  if (!Include() || !part_) return {};
  const auto index = list_->SelectedItemData();
  // A ticked row with nothing to choose from reads as no enhancement.
  if (!index || *index < 1 || *index > part_->EnhancementsList().Count()) return {};
  return part_->Enhancement(*index)->UniqueID();
}

void EnhancementPickerRow::EnhancementUniqueID(const std::string& uniqueID) {
  if (uniqueID.empty() || !part_) return;
  if (const auto enhancement = part_->EnhancementByUniqueID(uniqueID)) list_->SelectItemData(enhancement->Index());
}

}  // namespace qv
