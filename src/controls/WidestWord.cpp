#include "controls/WidestWord.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <vector>

namespace qv {

namespace {

/// The letters whose widths are kept: Basic Latin to Latin Extended-B.
constexpr char16_t kLettersEnd = 0x250;
/// Pairs of these letters are kept in a table, other pairs by their codes.
constexpr char16_t kTableEnd = 0x80;
/// A width not yet measured.
constexpr float kUnknown = -1;

/// The breaks between words at which a cell may break its lines.
bool IsBreak(char16_t c) {
  if (c > u' ') return c >= 0x2028 && c <= 0x2029;
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

/// Whether a letter's width in a word can be bounded: a Latin letter that
/// is no control character.
bool IsBounded(char16_t c) { return c >= 0x20 && c < kLettersEnd && !(c >= 0x7F && c < 0xA0); }

}  // namespace

class WidestWord::Letters {
 public:
  explicit Letters(const QFont& font) : metrics_(font), table_(kTableEnd * kTableEnd, kUnknown) {
    advances_.fill(kUnknown);
  }

  /// What a letter adds to a word after `before` (0 at the word's start):
  /// its own width, and what the two letters side by side take beyond
  /// their own widths when they take more (a kerned pair takes less, which
  /// the bound leaves out).
  float Step(char16_t before, char16_t c) {
    if ((before | c) < kTableEnd) {
      // Row 0 of the table holds the letters' own widths.
      float& step = table_[static_cast<std::size_t>(before) * kTableEnd + c];
      if (step == kUnknown) step = Measure(before, c);
      return step;
    }
    if (before == 0) return Advance(c);
    const quint32 key = (static_cast<quint32>(before) << 16) | c;
    auto found = otherPairs_.find(key);
    if (found == otherPairs_.end()) found = otherPairs_.insert(key, Measure(before, c));
    return found.value();
  }

 private:
  float Advance(char16_t c) {
    float& advance = advances_[c];
    if (advance == kUnknown) advance = static_cast<float>(metrics_.horizontalAdvance(QChar(c)));
    return advance;
  }

  float Measure(char16_t before, char16_t c) {
    if (before == 0) return Advance(c);
    const QChar pair[] = {QChar(before), QChar(c)};
    const qreal extra = metrics_.horizontalAdvance(QString(pair, 2)) - Advance(before) - Advance(c);
    return Advance(c) + static_cast<float>(std::max<qreal>(0, extra));
  }

  QFontMetricsF metrics_;
  // Widths are whole 64ths of a pixel, which a float holds exactly.
  std::array<float, kLettersEnd> advances_{};
  std::vector<float> table_;
  QHash<quint32, float> otherPairs_;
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
  Letters& letters = *letters_;
  // One pass over the text: each word's bound grows letter by letter (no
  // letter takes less than nothing) until the word ends, or until it passes
  // the widest word so far or meets a letter it cannot bound, when the word
  // is laid out once it ends.
  qsizetype start = 0;
  qreal bound = 0;
  char16_t before = 0;
  bool layOut = false;
  const auto endWord = [&](qsizetype end) {
    if (layOut) widest_ = std::max(widest_, LaidOut(text.sliced(start, end - start)));
    start = end + 1;
    bound = 0;
    before = 0;
    layOut = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (IsBreak(c)) {
      endWord(i);
      continue;
    }
    if (layOut) continue;
    if (!IsBounded(c)) {
      layOut = true;
      continue;
    }
    bound += letters.Step(before, c);
    before = c;
    layOut = bound > widest_;
  }
  endWord(text.size());
}

qreal WidestWord::LaidOut(QStringView word) {
  const QString text = word.toString();
  const auto found = laidOut_.constFind(text);
  if (found != laidOut_.cend()) return *found;
  const qreal width = metrics_.horizontalAdvance(text);
  laidOut_.insert(text, width);
  return width;
}

}  // namespace qv
