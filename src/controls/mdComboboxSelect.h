#pragma once

#include <QString>

class QComboBox;

namespace qv {

/// Selects the first entry whose text is exactly `text` (letter case
/// counts); the selection stays when none is. Logs "Begin/End Combobox
/// Select By Text".
void ComboboxSelectByText(QComboBox* combo, const QString& text);

/// Selects the first entry whose item data is `itemData`; the selection
/// stays when none is. Logs "Begin/End Combobox Select By Item Data".
void ComboboxSelectByItemData(QComboBox* combo, long itemData);

}  // namespace qv
