/*
 * Offers a bill's fee-earner groups in a list and translates between the selected entry and the
 * group's UniqueID. Item data carries the group's Index, with 0 for an entry that stands for no
 * group. The list holds a placeholder until ReadSettings fills it, so that call has to come before
 * a group is selected by ID.
 */
#include "controls/oFeeEarnerGroupCombo.h"

#include "controls/PickerList.h"
#include "model/entities/clsPROBill.h"

namespace qv {

oFeeEarnerGroupCombo::oFeeEarnerGroupCombo(std::shared_ptr<clsPROBill> bill, QWidget* parent)
    : QWidget(parent), bill_(std::move(bill)), cmbFeeEarnerGroup_(new PickerList(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusProxy(cmbFeeEarnerGroup_);
  // One empty entry until the design settings are read.
  cmbFeeEarnerGroup_->AddEntry(QString(), 0);
  connect(cmbFeeEarnerGroup_, &PickerList::EntrySet, this, &oFeeEarnerGroupCombo::Click);
  setFixedHeight(cmbFeeEarnerGroup_->sizeHint().height());
}

void oFeeEarnerGroupCombo::ReadSettings(bool enabled, bool showNoneOption) {
  Enabled(enabled);
  // Has to be set before Fill, which reads it to decide on the "None" entry.
  ShowNoneOption(showNoneOption);
  Fill();
  emit Click();
}

void oFeeEarnerGroupCombo::Fill() {
  cmbFeeEarnerGroup_->clear();
  if (!bill_) return;
  // Item value 0 is no group's position.
  if (showNoneOption_) cmbFeeEarnerGroup_->AddEntry(QStringLiteral("None"), 0);
  for (const auto& group : bill_->FeeEarnerGroupsList().InUserOrder())
    cmbFeeEarnerGroup_->AddEntry(QString::fromStdString(group->Reference()), group->Index());
  if (cmbFeeEarnerGroup_->count() > 0) cmbFeeEarnerGroup_->SelectPosition(0);
}

std::string oFeeEarnerGroupCombo::SelectedFeeEarnerGroupUniqueID() const {
  // The enabled state is asked first because Fill selects the first entry even in a disabled list,
  // and that entry may be a real group.
  if (!bill_ || !Enabled()) return {};
  if (showNoneOption_ && cmbFeeEarnerGroup_->currentIndex() == 0) return {};
  const auto index = cmbFeeEarnerGroup_->SelectedItemData();
  // The placeholder's 0 fails the lower bound and an Index past the number of groups fails the
  // upper one, so the lookup below gets 1 to Count.
  if (!index || *index < 1 || *index > bill_->FeeEarnerGroupsList().Count()) return {};
  return bill_->FeeEarnerGroup(*index)->UniqueID();
}

void oFeeEarnerGroupCombo::SelectedFeeEarnerGroupUniqueID(const std::string& uniqueID) {
  if (uniqueID.empty() || !bill_) return;
  const auto group = bill_->FeeEarnerGroupByUniqueID(uniqueID);
  if (!group) return;
  cmbFeeEarnerGroup_->SelectItemData(group->Index());
  emit Click();
}

bool oFeeEarnerGroupCombo::Enabled() const { return cmbFeeEarnerGroup_->isEnabled(); }

void oFeeEarnerGroupCombo::Enabled(bool value) {
  cmbFeeEarnerGroup_->setEnabled(value);
  // Without a bill the selection stays as it is; the placeholder is neither selected nor cleared.
  if (!bill_) return;
  if (!value) {
    cmbFeeEarnerGroup_->setCurrentIndex(-1);
  } else if (cmbFeeEarnerGroup_->count() > 0) {
    cmbFeeEarnerGroup_->SelectPosition(0);
  }
}

QSize oFeeEarnerGroupCombo::sizeHint() const { return cmbFeeEarnerGroup_->sizeHint(); }

void oFeeEarnerGroupCombo::resizeEvent(QResizeEvent* event) {
  cmbFeeEarnerGroup_->setGeometry(0, 0, width(), cmbFeeEarnerGroup_->sizeHint().height());
  QWidget::resizeEvent(event);
}

}  // namespace qv
