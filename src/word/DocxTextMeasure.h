#pragma once

#include <array>
#include <string_view>

#include "word/FontWidths.h"

namespace qv {

/// How wide typed text is taken to be, and where its lines may break, for
/// the pager that counts a document's lines and the row wrap that breaks a
/// row's text itself. Both measure alike, so that a line the wrap ends is a
/// line the pager counts.
///
/// Lengths are in hundred-thousandths of a twip, so that a character's
/// width (thousandths of an em at half points) is a whole number. Every
/// character is taken 2% wider than the font makes it, for the rounding of
/// whichever program lays the document out.
class DocxTextMeasure {
 public:
  static constexpr long long kUnitsPerTwip = 100000;
  /// Room kept at the end of every line, for the same reason.
  static constexpr long kLineSlackTwips = 20;

  /// Text in halfPoints of the font whose widths are given.
  DocxTextMeasure(FontWidths widths, long halfPoints);

  /// The advance of a character, in the units above.
  long long Width(char32_t c, bool bold) const;
  /// The advance of a text (UTF-8), in twips, rounded up.
  long TextTwips(std::string_view utf8, bool bold) const;
  /// The widest pence of an amount, a point and two digits, regular or
  /// bold, in the units above.
  long long PenceWidth() const;
  /// A width of characters drawn at a scale (percent of their width).
  static long long AtScale(long long width, int scale) { return scale == 100 ? width : width * scale / 100; }

  /// The character 11 (manual line break), a carriage return or a line feed.
  static bool IsLineBreak(char32_t c);
  /// Characters before which no line breaks, even after spaces (closing
  /// brackets, marks that end a sentence or a clause).
  static bool NoBreakBefore(char32_t c);
  /// Characters after which no line breaks, even before spaces (opening
  /// brackets).
  static bool NoBreakAfter(char32_t c);

 private:
  FontWidths widths_;
  long halfPoints_;
  // Width of the first 256 characters, regular and bold, worked out once.
  std::array<std::array<long long, 256>, 2> latin1_{};
};

}  // namespace qv
