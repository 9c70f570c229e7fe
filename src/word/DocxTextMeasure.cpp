/*
 * Scales font advances into integer widths, tabled for the first 256 code points, and sums them
 * for texts and pence, so no rounding error builds up along a line.
 */
#include "word/DocxTextMeasure.h"

#include <algorithm>

#include "services/Windows1252.h"

namespace qv {
namespace {

constexpr long long kWidthPercent = 102;

}  // namespace

DocxTextMeasure::DocxTextMeasure(FontWidths widths, long halfPoints) : widths_(widths), halfPoints_(halfPoints) {
  // Thousandths and percent stay undivided, which gives the 100000 units: an advance of 500 at 22
  // half points is 500 * 22 * 10 * 102 = 11220000, or 112.2 twips.
  for (int bold = 0; bold < 2; ++bold)
    for (char32_t c = 0; c < 256; ++c)
      latin1_[bold][c] = static_cast<long long>(widths_.Advance(c, bold != 0)) * halfPoints_ * 10 * kWidthPercent;
}

long long DocxTextMeasure::Width(char32_t c, bool bold) const {
  if (c < 256) return latin1_[bold ? 1 : 0][c];
  return static_cast<long long>(widths_.Advance(c, bold)) * halfPoints_ * 10 * kWidthPercent;
}

long DocxTextMeasure::TextTwips(std::string_view utf8, bool bold) const {
  long long units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) units += Width(Windows1252::NextCodePoint(utf8, pos), bold);
  // Rounded once, on the sum: 11220000 units give 113 twips, an empty text 0.
  return static_cast<long>((units + kUnitsPerTwip - 1) / kUnitsPerTwip);
}

long long DocxTextMeasure::PenceWidth() const {
  long long widest = 0;
  for (bool bold : {false, true}) {
    long long digit = 0;
    // Digits may differ in width, so the widest stands for both.
    for (char32_t c = U'0'; c <= U'9'; ++c) digit = std::max(digit, Width(c, bold));
    widest = std::max(widest, Width(U'.', bold) + 2 * digit);
  }
  return widest;
}

bool DocxTextMeasure::IsLineBreak(char32_t c) { return c == U'\v' || c == U'\r' || c == U'\n'; }

bool DocxTextMeasure::NoBreakBefore(char32_t c) {
  return c == U')' || c == U']' || c == U'}' || c == U'!' || c == U'?' || c == U',' || c == U'.' || c == U';' ||
         c == U':' || c == U'/';
}

// The row wrap's reset mark, 0, matches none of these.
bool DocxTextMeasure::NoBreakAfter(char32_t c) { return c == U'(' || c == U'[' || c == U'{'; }

}  // namespace qv
