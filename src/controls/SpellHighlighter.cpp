/*
 * Splits each block into words and underlines those the dictionary rejects. WordAt() uses the same
 * splitting, so the context menu finds the words that the marking sees. Marking starts switched
 * off.
 */
#include "controls/SpellHighlighter.h"

#include <QTextCharFormat>

#include "controls/SpellDictionary.h"

namespace qv {

namespace {

bool IsApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

// The runs of letters (and apostrophes between letters) of a text, as
// (start, length) pairs; a run touching a digit is dropped.
template <class Visit>
void ForEachWord(const QString& text, Visit visit) {
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n) {
    if (!text[i].isLetterOrNumber()) {
      ++i;
      continue;
    }
    const int start = i;
    bool digits = false;
    // An apostrophe counts only inside a word: "'don't'" gives start 1 and length 5, without the
    // outer quotes.
    while (i < n && (text[i].isLetterOrNumber() ||
                     (IsApostrophe(text[i]) && i + 1 < n && text[i + 1].isLetter() && i > start))) {
      if (text[i].isNumber()) digits = true;
      ++i;
    }
    if (!digits && visit(start, i - start)) return;
  }
}

}  // namespace

SpellHighlighter::SpellHighlighter(QTextDocument* document, SpellDictionary& dictionary)
    : QSyntaxHighlighter(document), dictionary_(dictionary) {}

void SpellHighlighter::Active(bool value) {
  if (active_ == value) return;
  active_ = value;
  rehighlight();
}

QString SpellHighlighter::WordAt(const QString& text, int position, int* start) {
  QString found;
  ForEachWord(text, [&](int from, int length) {
    if (position < from) return true;
    // The end counts as part of the word: in "to be", position 2 finds "to" and 3 finds "be". With
    // no word found, start is left unset.
    if (position <= from + length) {
      found = text.mid(from, length);
      if (start) *start = from;
      return true;
    }
    return false;
  });
  return found;
}

void SpellHighlighter::highlightBlock(const QString& text) {
  // Each pass starts with no formats, so returning here is what removes the underlines when
  // marking goes off.
  if (!active_) return;
  QTextCharFormat misspelt;
  misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  misspelt.setUnderlineColor(QColor(255, 0, 0));
  ForEachWord(text, [&](int from, int length) {
    QString word = text.mid(from, length);
    // One character replaces one, so from and length still fit the block.
    word.replace(QChar(0x2019), u'\'');
    if (!dictionary_.Check(word.toStdString())) setFormat(from, length, misspelt);
    return false;
  });
}

}  // namespace qv
