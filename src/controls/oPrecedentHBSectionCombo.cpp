/*
 * Offers a bill's sections in a list whose entries carry each section's index, and translates
 * between that index and the section's unique ID. Nothing here refills the list after the
 * constructor.
 */
#include "controls/oPrecedentHBSectionCombo.h"

#include "controls/PickerList.h"
#include "model/entities/clsPROBill.h"

namespace qv {

oPrecedentHBSectionCombo::oPrecedentHBSectionCombo(std::shared_ptr<clsPROBill> bill, QWidget* parent)
    : QWidget(parent), bill_(std::move(bill)), cmbSection_(new PickerList(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusProxy(cmbSection_);
  connect(cmbSection_, &PickerList::EntrySet, this, &oPrecedentHBSectionCombo::Click);
  // The parameter was moved from above, so only the member may be read here.
  if (bill_) {
    cmbSection_->AddEntry(QStringLiteral("None"), 0);
    for (const auto& section : bill_->PrecedentHBSectionsList().InUserOrder())
      cmbSection_->AddEntry(QString::fromStdString(section->Name()), section->Index());
    if (cmbSection_->currentIndex() < 0) cmbSection_->SelectPosition(0);
  }
  setFixedHeight(cmbSection_->sizeHint().height());
}

std::string oPrecedentHBSectionCombo::SelectedSectionUniqueID() const {
  // "None" stands at position 0 and no selection is -1, so both give the empty ID.
  if (!bill_ || cmbSection_->currentIndex() <= 0) return {};
  const auto index = cmbSection_->SelectedItemData();
  // The index dates from when the list was filled, so it is checked against the bill's present
  // count, from 1 up.
  if (!index || *index < 1 || *index > bill_->PrecedentHBSectionsList().Count()) return {};
  return bill_->PrecedentHBSection(*index)->UniqueID();
}

void oPrecedentHBSectionCombo::SelectedSectionUniqueID(const std::string& uniqueID) {
  if (uniqueID.empty() || !bill_) return;
  if (const auto section = bill_->PrecedentHBSectionByUniqueID(uniqueID)) cmbSection_->SelectItemData(section->Index());
}

QSize oPrecedentHBSectionCombo::sizeHint() const { return cmbSection_->sizeHint(); }

void oPrecedentHBSectionCombo::resizeEvent(QResizeEvent* event) {
  cmbSection_->setGeometry(0, 0, width(), cmbSection_->sizeHint().height());
  QWidget::resizeEvent(event);
}

}  // namespace qv
