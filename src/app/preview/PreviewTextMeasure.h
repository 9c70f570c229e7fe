#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

/// Measures preview cell texts in one font, for one thread, as
/// PreviewTextHeight does but quickly: the widths of words and of pairs of
/// neighbouring characters are kept, and lines are broken from them where
/// the view's layout would break them. A text it cannot settle so (a
/// line's end within a hair of the width, a word wider than the cell,
/// characters outside the common Latin ones, spaces leading a paragraph)
/// is laid out in full. Bills repeat their words, so most texts need no
/// layout at all.
class PreviewTextMeasure {
 public:
  explicit PreviewTextMeasure(const QFont& font);

  /// As PreviewTextHeight(font, text, textWidth, padding); the text in UTF-8.
  int Height(std::string_view text, int textWidth, int padding);

  const QFont& Font() const { return font_; }
  /// Texts laid out in full so far (for tests).
  long FullLayouts() const { return fullLayouts_; }

 private:
  /// A piece of text between the places the layout may break it.
  struct Word {
    qreal advance;
    qreal overhang;  ///< how far its last glyph reaches past its advance
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const noexcept { return std::hash<std::u16string_view>{}(s); }
  };

  /// Lines of one paragraph (no line breaks), or 0 when only a full layout
  /// can tell.
  int ParagraphLines(QStringView paragraph, qreal width);
  /// 0 for a character the kept widths cannot serve, 1 for one that never
  /// lets a word break, 2 for the others.
  int Kind(char16_t c);
  const Word& Measure(QStringView word);
  qreal Advance(QStringView s);
  /// What a character's advance changes by when the next one follows it.
  qreal Kern(char16_t first, char16_t next);

  QFont font_;
  QFontMetrics metrics_;
  QFontMetricsF metricsF_;
  qreal lineHeight_ = 0;  ///< one laid-out line, unrounded
  std::vector<std::int8_t> kinds_;  ///< by UTF-16 unit; -1 not yet known
  std::unordered_map<std::u16string, Word, Hash, std::equal_to<>> words_;
  std::unordered_map<std::u16string, qreal, Hash, std::equal_to<>> advances_;
  std::unordered_map<std::uint32_t, qreal> kerns_;
  std::vector<bool> breaks_;
  long fullLayouts_ = 0;
};

}  // namespace qv
