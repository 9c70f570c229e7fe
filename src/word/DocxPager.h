#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "word/DocxDocument.h"
#include "word/DocxTextMeasure.h"
#include "word/FontWidths.h"

namespace qv {

/// Lays out the paragraphs typed into a document in pages of its own, line
/// by line, so that the page of every paragraph is known while it is
/// typed. Every line is one exact pitch high, so a page holds the whole
/// lines that fit its body; a paragraph's lines come from greedy word wrap
/// over the paragraph's indents and tab stops, with the font's widths made
/// slightly wider and breaks allowed at fewer places than an office suite
/// allows them, so that no paragraph is given fewer lines than it takes.
///
/// A paragraph that no longer fits where it stands starts the next page;
/// one taller than a page runs on from where it stands. Every paragraph
/// that begins a page (but the first) is to carry a break before it, so
/// that a program that fits more on a page still begins it there. A page break typed into a paragraph
/// starts a page, its remainder taking a line there.
class DocxPager {
 public:
  /// Lays out from the layout's first paragraph, the top of page 1; text
  /// in halfPoints of the font whose widths are given.
  DocxPager(const DocxDocument::Layout& layout, long lineTwips, FontWidths widths, long halfPoints,
            pugi::xml_node firstParagraph);

  /// Starts the next paragraph; the one before it keeps its place.
  void StartParagraph(pugi::xml_node paragraph);
  /// Text typed at the end of the current paragraph: a tab reaches the next
  /// tab stop, the character 11 (or a carriage return or line feed) breaks
  /// the line, other control characters take no room. Characters drawn at
  /// a scale (percent of their width) take that part of their width.
  void Text(std::string_view utf8, bool bold, int scale = 100);
  /// A page break typed at the end of the current paragraph, in that run.
  void PageBreak(pugi::xml_node run);
  /// A rule drawn under the current paragraph (a line's room, at most).
  void Rule();
  /// The current paragraph's right indent, in twips; paragraphs started
  /// later keep it.
  void SetRightIndent(long twips);

  /// The page the current paragraph begins on (its part after the last page
  /// break typed into it).
  long RowPage();
  /// The page the current paragraph ends on: the page being written.
  long Page();
  /// Whether the current paragraph starts a new page of its own.
  bool BreakBefore();
  /// The paragraph that RowPage and BreakBefore speak of.
  pugi::xml_node Paragraph() const { return current_.paragraph; }
  /// The first place on the page at which a paragraph (or the part after a
  /// page break) begins; for a page on which none begins, the last one
  /// before it.
  DocxDocument::Anchor PageStart(long page);

  /// Keeps the current paragraph on the page of the next one: when the next
  /// paragraph begins a page, the paragraphs kept with it (standing
  /// together below the top of the page before) begin that page with it,
  /// so long as they fit it together. A page break ends the keeping.
  void KeepWithNext();
  /// The paragraph kept with the current one that begins a page with it,
  /// which is then to carry a break before it; none otherwise.
  pugi::xml_node KeptBreak();

  /// Lines a page holds.
  long LinesPerPage() const { return linesPerPage_; }
  /// Lines the current paragraph takes (its part after the last page break).
  long Lines();

 private:
  struct Glyph {
    char32_t c;
    long long width;  // its advance, in the units the count measures in
  };
  /// Where a count of lines stands at a character of the paragraph.
  struct WrapState {
    bool valid = false;
    std::size_t i = 0;
    long lines = 1;
    bool firstLine = true;
    long long x = 0, limit = 0;
    std::size_t lineBegin = 0, breakAt = 0;
    bool afterSpace = false;
    char32_t lastMark = 0;
  };
  struct Placed {
    pugi::xml_node paragraph;
    pugi::xml_node afterRun;
    long slotPage = 1, slotLine = 0;  // where the paragraph would begin
    std::vector<Glyph> glyphs;
    long rightIndent = 0;
    bool ruled = false;
    bool continuation = false;  // the part after a page break
    bool kept = false;          // kept with the next paragraph
    // The count as it stood at the last tab it reached: all it depends on
    // lies before the tab, and glyphs are only ever added after it.
    WrapState resume;
  };

  /// A paragraph kept with the next, as it was placed.
  struct Kept {
    DocxDocument::Anchor anchor;
    long startPage = 1, startLine = 0, lines = 1;
  };

  long CountLines(Placed& p) const;
  void Layout();
  /// Records where the current paragraph (or its part before a page break)
  /// stands, once it is done.
  void Commit();
  void Close();
  /// The first place at which a paragraph begins on the page, as recorded
  /// for the paragraphs done, and as the current one stands.
  DocxDocument::Anchor CommittedStart(long page) const;
  DocxDocument::Anchor OpenStart(long page) const;
  long long Width(char32_t c, bool bold) const;

  DocxDocument::Layout layout_;
  DocxTextMeasure measure_;
  long linesPerPage_ = 1;
  long rightIndent_ = 0;
  Placed current_;
  bool dirty_ = true;
  long lines_ = 1;
  long startPage_ = 1, startLine_ = 0;
  bool breakBefore_ = false;
  bool keptMoved_ = false;  // the paragraphs kept with the current one begin its page
  std::vector<Kept> kept_;
  std::vector<DocxDocument::Anchor> pageStarts_;  // by page - 1, of the paragraphs done
};

}  // namespace qv
