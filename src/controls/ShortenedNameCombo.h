#pragma once

#include <QComboBox>
#include <QString>

namespace qv {

/// An editable drop-down list of names of any length (the bill font's
/// name among the families the machine has): the closed box shows a name
/// too long for it shortened with "…" at its end, and the whole name again
/// while the user edits it; the open list is wide enough to show each name
/// whole. The name itself (currentText) is never shortened.
class ShortenedNameCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit ShortenedNameCombo(QWidget* parent = nullptr);

  /// The text the closed box shows: the name, or its beginning and "…".
  QString ShownText() const;

  void showPopup() override;
};

}  // namespace qv
