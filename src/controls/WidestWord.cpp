#include "controls/WidestWord.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace qv {

namespace {

/// The letters whose widths are kept: Basic Latin to Latin Extended-B.
constexpr char16_t kLettersEnd = 0x250;
/// Pairs of these letters are kept in a table, other pairs by their codes.
constexpr unsigned kTableEnd = 0x80;
/// A width not yet measured: so far below nothing that a word's sum with
/// it stays below nothing.
constexpr qint32 kUnknown = std::numeric_limits<qint32>::min() / 2;

/// A width in 64ths of a pixel, the unit in which a font lays text out, so
/// that sums of widths are exact.
qint64 ToUnits(qreal pixels) { return qRound64(pixels * 64); }

/// The breaks between words at which a cell may break its lines: a space,
/// a tab or a line break of ASCII, or one of Unicode's separators.
bool IsAsciiBreak(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsBreak(char16_t c) { return IsAsciiBreak(c) || c == 0x2028 || c == 0x2029; }

/// Whether a letter's width in a word can be bounded: a Latin letter that
/// is no control character.
bool IsBounded(char16_t c) { return c >= 0x20 && c < kLettersEnd && !(c >= 0x7F && c < 0xA0); }

}  // namespace

class WidestWord::Letters {
 public:
  explicit Letters(const QFont& font) : metrics_(font), table_(kTableEnd * kTableEnd, kUnknown) {
    advances_.fill(kUnknown);
  }

  /// What a letter adds to a word after `before` (0 at the word's start),
  /// in 64ths of a pixel: its own width, and what the two letters side by
  /// side take beyond their own widths when they take more (a kerned pair
  /// takes less, which the bound leaves out).
  qint32 Step(char16_t before, char16_t c) {
    if ((before | c) < kTableEnd) {
      // Row 0 of the table holds the letters' own widths.
      qint32& step = table_[(static_cast<unsigned>(before) << 7) | c];
      if (step == kUnknown) step = Measure(before, c);
      return step;
    }
    if (before == 0) return Advance(c);
    const quint32 key = (static_cast<quint32>(before) << 16) | c;
    auto found = otherPairs_.find(key);
    if (found == otherPairs_.end()) found = otherPairs_.insert(key, Measure(before, c));
    return found.value();
  }

  /// The table of steps between printable ASCII letters, (before << 7) |
  /// letter; kUnknown where a step is not measured yet.
  const qint32* Table() const { return table_.data(); }

  /// The bound of a word, in 64ths of a pixel, every step measured.
  qint64 Bound(QStringView word) {
    qint64 bound = 0;
    char16_t before = 0;
    for (const QChar c : word) {
      bound += Step(before, c.unicode());
      before = c.unicode();
    }
    return bound;
  }

 private:
  qint32 Advance(char16_t c) {
    qint32& advance = advances_[c];
    if (advance == kUnknown) advance = static_cast<qint32>(ToUnits(metrics_.horizontalAdvance(QChar(c))));
    return advance;
  }

  qint32 Measure(char16_t before, char16_t c) {
    if (before == 0) return Advance(c);
    const QChar pair[] = {QChar(before), QChar(c)};
    const qint64 extra = ToUnits(metrics_.horizontalAdvance(QString(pair, 2))) - Advance(before) - Advance(c);
    return Advance(c) + static_cast<qint32>(std::max<qint64>(0, extra));
  }

  QFontMetricsF metrics_;
  std::array<qint32, kLettersEnd> advances_{};
  std::vector<qint32> table_;
  QHash<quint32, qint32> otherPairs_;
};

namespace {

/// The letters of each font the lists use, measured as they are met and
/// kept while the fonts the machine offers stay the same. (Never freed:
/// fonts must not outlive the application.)
std::shared_ptr<WidestWord::Letters> LettersOf(const QFont& font) {
  static auto* const kept = [] {
    auto* fonts = new QHash<QString, std::shared_ptr<WidestWord::Letters>>;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [fonts] { fonts->clear(); });
    return fonts;
  }();
  std::shared_ptr<WidestWord::Letters>& letters = (*kept)[font.key() + font.families().join(QLatin1Char(','))];
  if (!letters) letters = std::make_shared<WidestWord::Letters>(font);
  return letters;
}

}  // namespace

WidestWord::WidestWord(const QFont& font) : metrics_(font), letters_(LettersOf(font)) {}

WidestWord::~WidestWord() = default;

void WidestWord::ConsiderWords(QStringView text) {
  // One pass over the text. A word of printable ASCII letters, the
  // commonest, is bounded in a tight loop from the table of steps; a piece
  // between spaces or line breaks with any other letter goes letter by
  // letter.
  const char16_t* letters = text.utf16();
  const qint32* table = letters_->Table();
  const qsizetype size = text.size();
  qsizetype start = 0;
  qint64 bound = 0;
  unsigned before = 0;
  for (qsizetype i = 0; i <= size; ++i) {
    const unsigned c = i < size ? letters[i] : u' ';
    if (c - 0x21u < 0x7Fu - 0x21u) {
      bound += table[(before << 7) | c];
      before = c;
      continue;
    }
    if (!IsAsciiBreak(c)) {
      qsizetype end = i;
      while (end < size && !IsAsciiBreak(letters[end])) ++end;
      ConsiderPiece(text.sliced(start, end - start));
      i = end;
    } else if (i > start) {
      const QStringView word = text.sliced(start, i - start);
      // A step met for the first time leaves the sum below nothing: the
      // word is bounded again, measuring what it lacks, once a run.
      if (bound < 0) bound = letters_->Bound(word);
      if (bound > widestUnits_) TakeLaidOut(word);
    }
    start = i + 1;
    bound = 0;
    before = 0;
  }
}

void WidestWord::ConsiderPiece(QStringView piece) {
  // Letter by letter: a word's bound grows (no letter takes less than
  // nothing) until the word ends, or until it passes the widest word so far
  // or meets a letter it cannot bound, when the word is laid out once it
  // ends.
  qsizetype start = 0;
  qint64 bound = 0;
  char16_t before = 0;
  bool layOut = false;
  const auto endWord = [&](qsizetype end) {
    if (layOut) TakeLaidOut(piece.sliced(start, end - start));
    start = end + 1;
    bound = 0;
    before = 0;
    layOut = false;
  };
  for (qsizetype i = 0; i < piece.size(); ++i) {
    const char16_t c = piece[i].unicode();
    if (IsBreak(c)) {
      endWord(i);
      continue;
    }
    if (layOut) continue;
    if (!IsBounded(c)) {
      layOut = true;
      continue;
    }
    bound += letters_->Step(before, c);
    before = c;
    layOut = bound > widestUnits_;
  }
  endWord(piece.size());
}

void WidestWord::TakeLaidOut(QStringView word) {
  auto found = laidOut_.find(word);
  if (found == laidOut_.end()) {
    QString text = word.toString();
    const qreal width = metrics_.horizontalAdvance(text);
    found = laidOut_.emplace(std::move(text), width).first;
  }
  if (found->second > widest_) {
    widest_ = found->second;
    widestUnits_ = ToUnits(widest_);
  }
}

}  // namespace qv
