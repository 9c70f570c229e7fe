/*
 * Selects a combo box entry by a walk from the top that stops at the first match, so a later
 * duplicate is not reached.
 */
#include "controls/mdComboboxSelect.h"

#include <QComboBox>

#include "services/mdLog.h"

namespace qv {

void ComboboxSelectByText(QComboBox* combo, const QString& text) {
  WriteLog("Begin Combobox Select By Text");
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i) == text) {
      combo->setCurrentIndex(i);
      break;
    }
  }
  WriteLog("End Combobox Select By Text");
}

void ComboboxSelectByItemData(QComboBox* combo, long itemData) {
  WriteLog("Begin Combobox Select By Item Data");
  for (int i = 0; i < combo->count(); ++i) {
    // Data that is missing or no number converts to 0; without ok, a search for 0 would select
    // such an entry.
    bool ok = false;
    const qlonglong data = combo->itemData(i).toLongLong(&ok);
    if (ok && data == itemData) {
      combo->setCurrentIndex(i);
      break;
    }
  }
  WriteLog("End Combobox Select By Item Data");
}

}  // namespace qv
