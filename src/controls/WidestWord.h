#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <unordered_map>

namespace qv {

/// The widest of many words in one font, each as wide as a line lays it
/// out, found without laying out every word (a long list's column holds
/// tens of thousands). A word's letters, each at its own width, with what
/// each pair of neighbouring letters adds when they stand side by side
/// (the face's kerning, letters joined into one), bound the word's width
/// from above: a word is laid out only when its bound passes the widest
/// word laid out so far. A word with letters beyond the Latin ones is
/// always laid out, since its script may join its letters in other ways.
class WidestWord {
 public:
  explicit WidestWord(const QFont& font);
  ~WidestWord();
  WidestWord(const WidestWord&) = delete;
  WidestWord& operator=(const WidestWord&) = delete;

  /// Takes each word of a text into account: its pieces between the spaces
  /// and line breaks at which a cell's lines may break.
  void ConsiderWords(QStringView text);
  /// The width of the widest word taken into account, to the fraction of a
  /// pixel at which a line lays it out; 0 before any.
  qreal Width() const { return widest_; }

  /// The widths of one face's letters and pairs of letters, kept for the
  /// program's run.
  class Letters;

 private:
  /// Takes the words of a piece of text between spaces that holds other
  /// letters than printable ASCII ones, or other breaks.
  void ConsiderPiece(QStringView piece);
  /// Lays a word out, and keeps its width when it is the widest so far.
  void TakeLaidOut(QStringView word);

  QFontMetricsF metrics_;
  std::shared_ptr<Letters> letters_;
  /// Texts found by the words they hold, without copying the words.
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(QStringView word) const { return qHash(word); }
  };
  struct SameWord {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
  };
  /// The words laid out, with their widths: a word repeated down a list is
  /// laid out once.
  std::unordered_map<QString, qreal, WordHash, SameWord> laidOut_;
  qreal widest_ = 0;
  /// The same in 64ths of a pixel, the unit of the bounds.
  qint64 widestUnits_ = 0;
};

}  // namespace qv
