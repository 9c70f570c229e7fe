#include "word/DocxRowWrap.h"

#include <algorithm>
#include <limits>

#include "services/Windows1252.h"

namespace qv {

namespace {
constexpr long long kUnits = DocxTextMeasure::kUnitsPerTwip;
}  // namespace

DocxRowWrap::DocxRowWrap(const DocxDocument::Layout& layout, const DocxTextMeasure& measure)
    : layout_(layout), measure_(measure) {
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

void DocxRowWrap::Wrap(std::string& text, bool bold) {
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
    const long long w = measure_.Width(c, bold);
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
          word += measure_.Width(next, bold);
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
