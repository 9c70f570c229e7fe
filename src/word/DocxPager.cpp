#include "word/DocxPager.h"

#include <algorithm>
#include <utility>

#include "services/Windows1252.h"

namespace qv {
namespace {

constexpr long long kUnitsPerTwip = DocxTextMeasure::kUnitsPerTwip;
constexpr long kLineSlackTwips = DocxTextMeasure::kLineSlackTwips;
// Room kept at the foot of the page's body, for the rounding of whichever
// program lays the document out.
constexpr long kPageSlackTwips = 20;

bool IsLineBreak(char32_t c) { return DocxTextMeasure::IsLineBreak(c); }

}  // namespace

DocxPager::DocxPager(const DocxDocument::Layout& layout, long lineTwips, FontWidths widths, long halfPoints,
                     pugi::xml_node firstParagraph)
    : layout_(layout), measure_(widths, halfPoints), rightIndent_(layout.rightIndent) {
  const long body = layout_.pageHeight - layout_.marginTop - layout_.marginBottom - kPageSlackTwips;
  linesPerPage_ = std::max(1L, lineTwips > 0 ? body / lineTwips : 1L);
  layout_.tabs.erase(std::remove_if(layout_.tabs.begin(), layout_.tabs.end(),
                                    [](const DocxDocument::TabStop& t) { return t.kind == 'b'; }),
                     layout_.tabs.end());
  current_.paragraph = firstParagraph;
  current_.rightIndent = rightIndent_;
  pageStarts_.push_back({firstParagraph, {}});
}

long long DocxPager::Width(char32_t c, bool bold) const { return measure_.Width(c, bold); }

long DocxPager::CountLines(Placed& p) const {
  const std::vector<Glyph>& g = p.glyphs;
  const long long textWidth = layout_.pageWidth - layout_.marginLeft - layout_.marginRight;
  const long long indentLimit = (textWidth - p.rightIndent - kLineSlackTwips) * kUnitsPerTwip;
  const long long marginLimit = (textWidth - kLineSlackTwips) * kUnitsPerTwip;
  bool firstLine = !p.continuation;
  auto lineStart = [&] {
    return (layout_.leftIndent + (firstLine ? layout_.firstLineIndent : 0)) * kUnitsPerTwip;
  };
  // The count goes on from the last tab it reached, where nothing typed
  // after the tab had yet been looked at.
  WrapState start;
  if (p.resume.valid) {
    start = p.resume;
  } else {
    start.firstLine = firstLine;
    start.x = lineStart();
    start.limit = indentLimit;
  }
  long lines = start.lines;
  firstLine = start.firstLine;
  long long x = start.x;
  long long limit = start.limit;
  std::size_t lineBegin = start.lineBegin;
  std::size_t breakAt = start.breakAt;  // where the line may break: 0 for nowhere yet
  bool afterSpace = start.afterSpace;
  char32_t lastMark = start.lastMark;  // the last character that was not a space
  auto newLine = [&](std::size_t at) {
    ++lines;
    firstLine = false;
    x = lineStart();
    limit = indentLimit;
    lineBegin = at;
    breakAt = 0;
    afterSpace = false;
    lastMark = 0;
  };
  for (std::size_t i = start.i; i < g.size();) {
    const char32_t c = g[i].c;
    if (IsLineBreak(c)) {
      newLine(i + 1);
      i = i + 1;
      continue;
    }
    if (c == U'\t') {
      p.resume = {true, i, lines, firstLine, x, limit, lineBegin, breakAt, afterSpace, lastMark};
      const auto [stop, kind] = layout_.NextTabStop(x, firstLine, kUnitsPerTwip);
      if (stop > marginLimit) {
        // No stop before the margin: the tab goes on to the next line.
        if (i > lineBegin) {
          newLine(i);
          continue;
        }
        x = marginLimit;
        ++i;
        continue;
      }
      long long aligned = 0;
      if (kind != 'l') {
        long long before = 0, whole = 0;
        bool point = false;
        for (std::size_t j = i + 1; j < g.size() && g[j].c != U'\t' && !IsLineBreak(g[j].c); ++j) {
          if (g[j].c == U'.') point = true;
          whole += g[j].width;
          if (!point) before += g[j].width;
        }
        aligned = kind == 'c' ? whole / 2 : kind == 'd' ? before : whole;
      }
      if (stop > limit) {
        // A stop beyond the right indent: one program takes the text after
        // the tab there, another to the next line; a line is counted for it.
        if (i > lineBegin) {
          newLine(i);
          continue;
        }
        limit = marginLimit;
      }
      x = std::max(x, stop - aligned);
      ++i;
      breakAt = i;
      afterSpace = false;
      lastMark = 0;
      continue;
    }
    const long long w = g[i].width;
    if (c == U' ') {
      // Spaces hang past the end of a line.
      x += w;
      afterSpace = true;
      ++i;
      continue;
    }
    if (afterSpace && !DocxTextMeasure::NoBreakBefore(c) && !DocxTextMeasure::NoBreakAfter(lastMark)) breakAt = i;
    afterSpace = false;
    if (x + w > limit && i > lineBegin) {
      if (breakAt > lineBegin) {
        i = breakAt;
        newLine(i);
      } else {
        newLine(i);  // a word longer than the line breaks where it overflows
      }
      continue;
    }
    x += w;
    lastMark = c;
    ++i;
  }
  return lines + (p.ruled ? 1 : 0);
}

void DocxPager::Layout() {
  if (!dirty_) return;
  dirty_ = false;
  lines_ = CountLines(current_);
  const long slotPage = current_.slotPage, slotLine = current_.slotLine;
  const bool fits = slotLine == 0 || slotLine + lines_ <= linesPerPage_ || lines_ > linesPerPage_;
  startPage_ = fits ? slotPage : slotPage + 1;
  startLine_ = fits ? slotLine : 0;
  // A paragraph that begins a page takes the paragraphs kept with it along
  // when they stand together below the top of the page before and fit the
  // page with it.
  keptMoved_ = false;
  if (startLine_ == 0 && startPage_ > 1 && !current_.continuation && !kept_.empty() &&
      kept_.front().startLine > 0) {
    long keptLines = 0;
    bool together = true;
    for (const Kept& k : kept_) {
      keptLines += k.lines;
      together = together && k.startPage == startPage_ - 1;
    }
    if (together && keptLines + lines_ <= linesPerPage_) {
      keptMoved_ = true;
      startLine_ = keptLines;
    }
  }
  // Every paragraph that begins a page says so, whether or not the one
  // before filled its page: the page is then the same in any program.
  breakBefore_ = startLine_ == 0 && startPage_ > 1 && !current_.continuation;
}

DocxDocument::Anchor DocxPager::CommittedStart(long page) const {
  if (page < 1 || page > static_cast<long>(pageStarts_.size())) return {};
  return pageStarts_[static_cast<std::size_t>(page - 1)];
}

DocxDocument::Anchor DocxPager::OpenStart(long page) const {
  const DocxDocument::Anchor mine{current_.paragraph, current_.afterRun};
  const DocxDocument::Anchor committed = CommittedStart(page);
  if (keptMoved_) {
    const DocxDocument::Anchor& front = kept_.front().anchor;
    auto isFront = [&](const DocxDocument::Anchor& a) {
      return a.paragraph == front.paragraph && a.afterRun == front.afterRun;
    };
    if (page == startPage_ && (!committed.paragraph || isFront(committed))) return front;
    if (page == startPage_ - 1 && isFront(committed)) return {};
  } else if (page == startPage_ && !committed.paragraph) {
    return mine;
  }
  return committed;
}

void DocxPager::Commit() {
  Layout();
  if (static_cast<long>(pageStarts_.size()) < startPage_) pageStarts_.resize(static_cast<std::size_t>(startPage_));
  for (long p = std::max(1L, startPage_ - 1); p <= startPage_; ++p) pageStarts_[static_cast<std::size_t>(p - 1)] = OpenStart(p);
  if (keptMoved_) {
    long line = 0;
    for (Kept& k : kept_) {
      k.startPage = startPage_;
      k.startLine = line;
      line += k.lines;
    }
  }
  if (current_.kept && !current_.continuation)
    kept_.push_back({{current_.paragraph, current_.afterRun}, startPage_, startLine_, lines_});
  else
    kept_.clear();
  keptMoved_ = false;
}

long DocxPager::Lines() {
  Layout();
  return lines_;
}

long DocxPager::RowPage() {
  Layout();
  return startPage_;
}

long DocxPager::Page() {
  Layout();
  return startPage_ + (startLine_ + lines_ - 1) / linesPerPage_;
}

bool DocxPager::BreakBefore() {
  Layout();
  return breakBefore_;
}

void DocxPager::Close() {
  Commit();
  const long end = startLine_ + lines_;
  Placed next;
  // The next paragraph's glyphs go where this one's were.
  next.glyphs = std::move(current_.glyphs);
  next.glyphs.clear();
  next.slotPage = startPage_ + end / linesPerPage_;
  next.slotLine = end % linesPerPage_;
  next.rightIndent = rightIndent_;
  current_ = std::move(next);
  startPage_ = current_.slotPage;
  dirty_ = true;
}

void DocxPager::StartParagraph(pugi::xml_node paragraph) {
  Close();
  current_.paragraph = paragraph;
}

void DocxPager::Text(std::string_view utf8, bool bold, int scale) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    const char32_t c = byte < 0x80 ? (++pos, char32_t{byte}) : Windows1252::NextCodePoint(utf8, pos);
    if (c < 0x20 && c != U'\t' && !IsLineBreak(c)) continue;
    if (c == U'\r' && pos < utf8.size() && utf8[pos] == '\n') continue;  // one break for the pair
    current_.glyphs.push_back({c, DocxTextMeasure::AtScale(Width(c, bold), scale)});
  }
  dirty_ = true;
}

void DocxPager::PageBreak(pugi::xml_node run) {
  const long lastPage = Page();
  Commit();
  kept_.clear();
  const pugi::xml_node paragraph = current_.paragraph;
  Placed next;
  next.paragraph = paragraph;
  next.afterRun = run;
  next.slotPage = lastPage + 1;
  next.rightIndent = rightIndent_;
  next.continuation = true;
  current_ = std::move(next);
  startPage_ = current_.slotPage;
  dirty_ = true;
}

void DocxPager::Rule() {
  current_.ruled = true;
  dirty_ = true;
}

void DocxPager::SetRightIndent(long twips) {
  rightIndent_ = twips;
  if (current_.rightIndent != twips) current_.resume.valid = false;
  current_.rightIndent = twips;
  dirty_ = true;
}

DocxDocument::Anchor DocxPager::PageStart(long page) {
  Layout();
  for (long p = page; p >= 1; --p)
    if (const DocxDocument::Anchor a = OpenStart(p); a.paragraph) return a;
  return pageStarts_.front();
}

void DocxPager::KeepWithNext() {
  current_.kept = true;
  dirty_ = true;
}

pugi::xml_node DocxPager::KeptBreak() {
  Layout();
  return keptMoved_ ? kept_.front().anchor.paragraph : pugi::xml_node();
}

}  // namespace qv
