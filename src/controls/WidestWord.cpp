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
constexpr char16_t kTablePairsEnd = 0x80;
constexpr float kUnknown = -1;

bool IsBounded(char16_t c) { return c >= 0x20 && c < kLettersEnd && !(c >= 0x7F && c < 0xA0); }

bool IsBreak(QChar c) {
  switch (c.unicode()) {
    case u' ': case u'\t': case u'\n': case u'\r': case 0x2028: case 0x2029: return true;
    default: return false;
  }
}

}  // namespace

class WidestWord::Letters {
 public:
  explicit Letters(const QFont& font) : metrics_(font), tablePairs_(kTablePairsEnd * kTablePairsEnd, kUnknown) {
    advances_.fill(kUnknown);
  }

  /// A letter's own width.
  qreal Advance(char16_t c) {
    float& advance = advances_[c];
    if (advance == kUnknown) advance = static_cast<float>(metrics_.horizontalAdvance(QChar(c)));
    return advance;
  }

  /// What two letters side by side take beyond their own widths, when they
  /// take more; 0 when they take less (a kerned pair) or the same.
  qreal PairExtra(char16_t a, char16_t b) {
    float* extra = nullptr;
    if (a < kTablePairsEnd && b < kTablePairsEnd) {
      extra = &tablePairs_[static_cast<std::size_t>(a) * kTablePairsEnd + b];
    } else {
      const quint32 key = (static_cast<quint32>(a) << 16) | b;
      auto found = otherPairs_.find(key);
      if (found == otherPairs_.end()) found = otherPairs_.insert(key, kUnknown);
      extra = &found.value();
    }
    if (*extra == kUnknown) {
      const QChar letters[] = {QChar(a), QChar(b)};
      const qreal pair = metrics_.horizontalAdvance(QString(letters, 2));
      *extra = static_cast<float>(std::max<qreal>(0, pair - Advance(a) - Advance(b)));
    }
    return *extra;
  }

 private:
  QFontMetricsF metrics_;
  // Widths are whole 64ths of a pixel, which a float holds exactly.
  std::array<float, kLettersEnd> advances_{};
  std::vector<float> tablePairs_;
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

void WidestWord::Consider(QStringView word) {
  if (word.isEmpty() || !MayBeWiderThan(word, widest_)) return;
  widest_ = std::max(widest_, LaidOut(word));
}

void WidestWord::ConsiderWords(QStringView text) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsBreak(text[i])) continue;
    if (i > start) Consider(text.sliced(start, i - start));
    start = i + 1;
  }
}

bool WidestWord::MayBeWiderThan(QStringView word, qreal width) const {
  // Every width and every pair's extra is at least 0: the bound only grows
  // letter by letter, and may stop as soon as it passes.
  qreal bound = 0;
  char16_t before = 0;
  for (const QChar letter : word) {
    const char16_t c = letter.unicode();
    if (!IsBounded(c)) return true;
    bound += letters_->Advance(c);
    if (before != 0) bound += letters_->PairExtra(before, c);
    if (bound > width) return true;
    before = c;
  }
  return false;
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
