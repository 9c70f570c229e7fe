#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QCompleter;
class QLineEdit;
class QStandardItemModel;

namespace qv {

/// A text box that offers completions from a list of suggestions as the
/// user types (any suggestion holding the typed text, letter case aside)
/// without restricting what may be typed. A suggestion may carry a second
/// line, shown under it in the list, and a whole-number tag.
class oTypeAheadBox : public QWidget {
  Q_OBJECT
  // Design setting, by its key.
  Q_PROPERTY(bool RemoveDuplicates READ RemoveDuplicates WRITE RemoveDuplicates)
 public:
  struct Suggestion {
    QString text;
    QString secondLine;
    std::optional<long> tag;
  };

  explicit oTypeAheadBox(QWidget* parent = nullptr);

  QString Text() const;
  void Text(const QString& text);
  void ClearSuggestions();
  /// Adds a suggestion; while RemoveDuplicates is set, one whose text is
  /// already offered is dropped.
  void AddSuggestion(const QString& text, const QString& secondLine = QString(),
                     std::optional<long> tag = std::nullopt);
  int SuggestionCount() const;
  bool RemoveDuplicates() const { return removeDuplicates_; }
  void RemoveDuplicates(bool value) { removeDuplicates_ = value; }
  void SetFocus();

  QLineEdit* TextBox() const { return txtText_; }
  QCompleter* Completer() const { return completer_; }

 signals:
  /// The user picked a suggestion.
  void SuggestionPicked(const qv::oTypeAheadBox::Suggestion& suggestion);

 private:
  QLineEdit* txtText_;
  QStandardItemModel* model_;
  QCompleter* completer_;
  bool removeDuplicates_ = false;
};

}  // namespace qv
