#pragma once

#include <QSyntaxHighlighter>

namespace qv {

class SpellDictionary;

/// Marks the misspelt words of a text document with a red wavy underline.
/// Words are runs of letters with inner apostrophes; words holding digits
/// are left alone.
class SpellHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  SpellHighlighter(QTextDocument* document, SpellDictionary& dictionary);

  /// Marking on or off; the document is marked again at once.
  void Active(bool value);
  bool Active() const { return active_; }

  /// The word at a position of a block's text (empty when there is none),
  /// with its start.
  static QString WordAt(const QString& text, int position, int* start = nullptr);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  SpellDictionary& dictionary_;
  bool active_ = false;
};

}  // namespace qv
