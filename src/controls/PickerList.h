#pragma once

#include <QComboBox>
#include <optional>

namespace qv {

/// The drop-down list of the pickers: it accepts only its own entries, and
/// reports every time its selected entry is set, by the user or by code,
/// even when the same entry is chosen again (clearing reports nothing).
class PickerList : public QComboBox {
  Q_OBJECT
 public:
  explicit PickerList(QWidget* parent = nullptr);

  /// Adds an entry with its item value; unlike a plain combo box, adding to
  /// an empty list selects nothing.
  void AddEntry(const QString& text, long itemData);
  /// Selects the entry at a position from 0; a position outside the list
  /// changes nothing.
  void SelectPosition(int position);
  /// Selects the first entry whose item value is itemData; when none has
  /// it, the selection stays and nothing is reported.
  void SelectItemData(long itemData);
  /// The item value of the selected entry, or nothing.
  std::optional<long> SelectedItemData() const;

  void showPopup() override;

 signals:
  void EntrySet();

 private:
  bool popupShown_ = false;
  bool changedSincePopup_ = false;
};

}  // namespace qv
