/*
 * Turns QComboBox's index changes into EntrySet, which also fires when the selected entry is set
 * again. Two flags link the drop-down to the activated signal, while the Select methods compare
 * the index before and after, since Qt signals only a real change.
 */
#include "controls/PickerList.h"

#include <QSignalBlocker>

#include "controls/mdComboboxSelect.h"
#include "controls/mdControlLook.h"

namespace qv {

PickerList::PickerList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setFont(WindowFont());
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    changedSincePopup_ = true;
    if (index >= 0) emit EntrySet();
  });
  // Choosing from the drop-down the entry already selected changes no
  // index but still counts.
  connect(this, &QComboBox::activated, this, [this](int index) {
    // A choice that moves the index, say from 0 to 2, has already been reported by the handler
    // above, which set changedSincePopup_; without that test it would be reported twice.
    if (index >= 0 && popupShown_ && !changedSincePopup_) emit EntrySet();
    popupShown_ = false;
  });
}

void PickerList::AddEntry(const QString& text, long itemData) {
  const int before = currentIndex();
  // Keeps the brief selection of a first entry, undone below, from emitting EntrySet.
  const QSignalBlocker quiet(this);
  addItem(text, QVariant::fromValue<qlonglong>(itemData));
  if (before < 0) setCurrentIndex(-1);
}

void PickerList::showPopup() {
  popupShown_ = true;
  changedSincePopup_ = false;
  QComboBox::showPopup();
}

void PickerList::SelectPosition(int position) {
  if (position < 0 || position >= count()) return;
  if (position == currentIndex()) {
    emit EntrySet();
  } else {
    setCurrentIndex(position);
  }
}

void PickerList::SelectItemData(long itemData) {
  const int before = currentIndex();
  ComboboxSelectByItemData(this, itemData);
  // With value 3 selected, asking for 3 reports again, but asking for an absent 9 leaves 3
  // selected and stays silent.
  if (currentIndex() == before && before >= 0 && SelectedItemData() == itemData) emit EntrySet();
}

std::optional<long> PickerList::SelectedItemData() const {
  if (currentIndex() < 0) return std::nullopt;
  bool ok = false;
  const qlonglong value = itemData(currentIndex()).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return static_cast<long>(value);
}

}  // namespace qv
