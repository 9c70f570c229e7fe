#include "word/DocxRowWrap.h"

#include <algorithm>
#include <limits>

#include "services/Windows1252.h"

namespace qv {

namespace {
constexpr long long kUnits = DocxTextMeasure::kUnitsPerTwip;
// How far a money column begins past the pence of the column before it:
// the templates draw the rule between them at most this far past them.
constexpr long long kColumnGapTwips = 85;
// How far an amount keeps from what stands before it on its line.
constexpr long long kClearTwips = 60;
}  // namespace

DocxRowWrap::DocxRowWrap(const DocxDocument::Layout& layout, const DocxTextMeasure& measure)
    : layout_(layout), measure_(measure), pence_(measure.PenceWidth()) {
  // Bar tabs are drawn, not reached.
  layout_.tabs.erase(std::remove_if(layout_.tabs.begin(), layout_.tabs.end(),
                                    [](const DocxDocument::TabStop& t) { return t.kind == 'b'; }),
                     layout_.tabs.end());
  StartParagraph();
}

long long DocxRowWrap::LineStart() const {
  return (layout_.leftIndent + (firstLine_ ? layout_.firstLineIndent : 0)) * kUnits;
}

long long DocxRowWrap::LineStartAfterBreak() const { return layout_.leftIndent * kUnits; }

long long DocxRowWrap::Limit() const {
  if (rightIndent_ <= 0) return std::numeric_limits<long long>::max();
  const long textWidth = layout_.pageWidth - layout_.marginLeft - layout_.marginRight;
  return (textWidth - rightIndent_ - DocxTextMeasure::kLineSlackTwips) * kUnits;
}

void DocxRowWrap::StartParagraph() {
  NewLine();
  firstLine_ = true;
  x_ = LineStart();
}

void DocxRowWrap::SetRightIndent(long twips) { rightIndent_ = twips; }

void DocxRowWrap::NewLine() {
  firstLine_ = false;
  x_ = LineStart();
  lineHasContent_ = false;
  afterSpace_ = afterTab_ = false;
  lastMark_ = 0;
  aligned_ = {};
}

void DocxRowWrap::Tab() {
  const auto [stop, kind] = layout_.NextTabStop(x_, firstLine_, kUnits);
  aligned_ = {};
  if (kind != 'l') aligned_ = {true, kind, stop, x_, 0, 0, false};
  x_ = std::max(x_, stop);
  lineHasContent_ = true;
  afterTab_ = true;
  afterSpace_ = false;
  lastMark_ = 0;
}

long long DocxRowWrap::MoneyColumnStart(long long stop) const {
  long long before = -1;
  for (const DocxDocument::TabStop& t : layout_.tabs)
    if (t.kind == 'd' && t.position * kUnits < stop) before = t.position * kUnits;
  if (before < 0) return 0;
  return before + pence_ + kColumnGapTwips * kUnits;
}

int DocxRowWrap::Scale(std::string_view text, bool bold) const {
  if (!aligned_.active || aligned_.kind != 'd' || aligned_.width > 0) return 100;
  long long beforePoint = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = Windows1252::NextCodePoint(text, pos);
    if (c == U'.' || DocxTextMeasure::IsLineBreak(c)) break;
    beforePoint += measure_.Width(c, bold);
  }
  // Clear of the column before, and of what stands before the tab on the
  // line (the row's text, an amount) by a few points.
  const long long start = std::max(MoneyColumnStart(aligned_.stop), aligned_.from + kClearTwips * kUnits);
  const long long room = aligned_.stop - start;
  if (beforePoint <= room) return 100;
  if (room <= 0) return 1;
  return static_cast<int>(std::max(1LL, room * 100 / beforePoint));
}

void DocxRowWrap::Wrap(std::string& text, bool bold, int scale) {
  const long long limit = Limit();
  // Only text that begins in the text column wraps: what is typed at the
  // stops beyond it stays on its line.
  const bool wraps = x_ < limit;
  std::size_t breakAt = 0;  // where the line may break, in text
  long long breakX = 0;
  bool canBreak = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t from = pos;
    const auto byte = static_cast<unsigned char>(text[pos]);
    const char32_t c = byte < 0x80 ? (++pos, char32_t{byte}) : Windows1252::NextCodePoint(text, pos);
    if (DocxTextMeasure::IsLineBreak(c)) {
      NewLine();
      canBreak = false;
      continue;
    }
    const long long w = DocxTextMeasure::AtScale(measure_.Width(c, bold), scale);
    if (aligned_.active) {
      aligned_.width += w;
      if (!aligned_.point) {
        if (c == U'.')
          aligned_.point = true;
        else
          aligned_.beforePoint += w;
      }
      const long long shift = aligned_.kind == 'c'   ? aligned_.width / 2
                              : aligned_.kind == 'd' ? aligned_.beforePoint
                                                     : aligned_.width;
      x_ = std::max(aligned_.from, aligned_.stop - shift) + aligned_.width;
      continue;
    }
    if (c == U' ') {
      // Spaces hang past the end of a line.
      x_ += w;
      afterSpace_ = true;
      continue;
    }
    if (afterTab_ || (afterSpace_ && !DocxTextMeasure::NoBreakBefore(c) && !DocxTextMeasure::NoBreakAfter(lastMark_))) {
      breakAt = from;
      breakX = x_;
      canBreak = true;
    }
    afterSpace_ = afterTab_ = false;
    std::size_t at = from;  // where this character stands in the text
    while (wraps && lineHasContent_ && x_ + w > limit) {
      // A word that would not fit a line of its own either is not moved:
      // it fills this line and breaks where it overflows.
      if (canBreak) {
        long long word = x_ - breakX;
        for (std::size_t ahead = at; ahead < text.size();) {
          const char32_t next = Windows1252::NextCodePoint(text, ahead);
          if (next == U' ' || DocxTextMeasure::IsLineBreak(next)) break;
          word += DocxTextMeasure::AtScale(measure_.Width(next, bold), scale);
        }
        if (LineStartAfterBreak() + word > limit) canBreak = false;
      }
      if (canBreak) {
        // The word begun at the last break moves to the next line.
        text.insert(breakAt, 1, '\v');
        ++at;
        firstLine_ = false;
        x_ = LineStartAfterBreak() + (x_ - breakX);
        lineHasContent_ = breakAt + 1 < at;
        canBreak = false;
      } else {
        // A word longer than a line breaks where it overflows.
        text.insert(at, 1, '\v');
        ++at;
        NewLine();
      }
    }
    pos = at + (pos - from);
    x_ += w;
    lastMark_ = c;
    lineHasContent_ = true;
  }
}

}  // namespace qv
