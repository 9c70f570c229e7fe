#include "app/preview/PreviewTextMeasure.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/preview/mdPreviewTextHeight.h"

namespace qv {

namespace {

// A line's end this close to the width is left to the full layout (the
// layout works in 64ths of a pixel).
constexpr qreal kDoubt = 1.0 / 16;

// The characters broken from kept widths: printable ASCII, Latin-1 letters
// and signs, and the typographic quotes, dashes and signs of Windows-1252.
bool CommonLatin(char16_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA1 && c <= 0xFF) return c != 0xAD;  // not the soft hyphen
  switch (c) {
    case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201C: case 0x201D:
    case 0x2022: case 0x2026: case 0x20AC:
      return true;
    default:
      return false;
  }
}

// Letters, apostrophes and the stops and commas between them: a word of
// these never breaks but at its spaces, whatever stands around it.
bool NeverBreaks(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // letters, not the signs
  switch (c) {
    case u' ': case u'\'': case u',': case u'.': case u';': case u':': case 0x2019:
      return true;
    default:
      return false;
  }
}

std::u16string_view View(QStringView s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

}  // namespace

PreviewTextMeasure::PreviewTextMeasure(const QFont& font)
    : font_(font), metrics_(font), metricsF_(font), kinds_(0x10000, -1) {
  QTextLayout layout(QStringLiteral("Ag"), font_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  lineHeight_ = line.ascent() + line.descent();
}

int PreviewTextMeasure::Kind(char16_t c) {
  std::int8_t& kind = kinds_[c];
  if (kind < 0) kind = !CommonLatin(c) || !metrics_.inFont(QChar(c)) ? 0 : NeverBreaks(c) ? 1 : 2;
  return kind;
}

const PreviewTextMeasure::Word& PreviewTextMeasure::Measure(QStringView word) {
  const std::u16string_view key = View(word);
  if (auto it = words_.find(key); it != words_.end()) return it->second;
  // Laid out alone: the natural width holds the last glyph's overhang (a
  // ligature's, where the word ends in one).
  QTextLayout layout(word.toString(), font_);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const qreal advance = line.horizontalAdvance();
  return words_.emplace(std::u16string(key), Word{advance, std::max<qreal>(0, line.naturalTextWidth() - advance)})
      .first->second;
}

qreal PreviewTextMeasure::Advance(QStringView s) {
  const std::u16string_view key = View(s);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  const qreal advance = metricsF_.horizontalAdvance(s.toString());
  advances_.emplace(std::u16string(key), advance);
  return advance;
}

qreal PreviewTextMeasure::Kern(char16_t first, char16_t next) {
  const std::uint32_t key = (std::uint32_t{first} << 16) | next;
  if (auto it = kerns_.find(key); it != kerns_.end()) return it->second;
  const char16_t both[2] = {first, next};
  const qreal change =
      Advance(QStringView(both, 2)) - Advance(QStringView(both, 1)) - Advance(QStringView(both + 1, 1));
  kerns_.emplace(key, change);
  return change;
}

int PreviewTextMeasure::ParagraphLines(QStringView p, qreal width) {
  const qsizetype n = p.size();
  if (n == 0 || p[0] == u' ') return 0;
  bool plain = true;
  for (const QChar c : p) {
    const int kind = Kind(c.unicode());
    if (kind == 0) return 0;
    plain = plain && kind == 1;
  }

  // Where the layout may break besides after spaces (after a hyphen, a
  // slash, a dash), found in the whole paragraph: what stands before a
  // word can matter.
  breaks_.assign(static_cast<std::size_t>(n) + 1, false);
  if (!plain) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, p.data(), n);
    for (qsizetype pos = finder.toNextBoundary(); pos > 0 && pos < n; pos = finder.toNextBoundary())
      breaks_[static_cast<std::size_t>(pos)] = true;
  }

  // Words are taken onto a line while the line with the spaces before the
  // word and the word fit, the word's last glyph with any part of it that
  // reaches past its advance; the spaces ending a line do not count. Each
  // glyph's advance is changed by its neighbour on the right (kerning), so
  // a word's width takes the character after it into account.
  int lines = 1;
  qreal line = -1;
  qreal spacesBefore = 0;
  for (qsizetype i = 0; i < n;) {
    qsizetype j = i + 1;
    while (j < n && p[j] != u' ' && !breaks_[static_cast<std::size_t>(j)]) ++j;
    qsizetype k = j;
    while (k < n && p[k] == u' ') ++k;
    const Word& measured = Measure(p.sliced(i, j - i));
    // A word wider than the cell is left to the layout, which lets it
    // overflow its line.
    if (measured.advance + measured.overhang + kDoubt > width) return 0;
    qreal word = measured.advance;
    if (j < n) word += Kern(p[j - 1].unicode(), p[j].unicode());
    qreal spaces = 0;
    if (k > j) {
      spaces = Advance(p.sliced(j, k - j));
      if (spaces > width) return 0;
      if (k < n) spaces += Kern(u' ', p[k].unicode());
    }
    if (line < 0) {
      line = word;
    } else {
      const qreal wider = line + spacesBefore + word;
      if (wider > width + kDoubt) {
        ++lines;
        line = word;
      } else if (wider + measured.overhang + kDoubt <= width) {
        line = wider;
      } else {
        return 0;
      }
    }
    spacesBefore = spaces;
    i = k;
  }
  return lines;
}

int PreviewTextMeasure::Height(std::string_view utf8, int textWidth, int padding) {
  textWidth = std::max(1, textWidth);
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  if (text.contains(u'\r')) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Paragraphs end at line breaks; a text ending in one is left to the
  // layout (its last paragraph is empty).
  int lines = 0;
  for (const QStringView paragraph : QStringView(text).split(u'\n')) {
    const int more = ParagraphLines(paragraph, textWidth);
    if (more == 0) {
      lines = 0;
      break;
    }
    lines += more;
  }
  if (lines == 0) {
    ++fullLayouts_;
    return PreviewTextHeight(font_, text, textWidth, padding);
  }
  if (lines == 1) return metrics_.height() + padding;
  // Lines start on whole pixels, as PreviewTextHeight counts them.
  const qreal leading = metrics_.leading();
  qreal height = -leading;
  for (int i = 0; i < lines; ++i) height = std::ceil(height + leading) + lineHeight_;
  return static_cast<int>(std::ceil(height)) + padding;
}

}  // namespace qv
