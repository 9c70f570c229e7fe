#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "word/DocxDocument.h"
#include "word/DocxTextMeasure.h"

namespace qv {

/// Breaks the text of a row into lines at the row's right indent itself.
/// A row of a tabbed document wraps its text in the text column and
/// carries its amounts at tab stops beyond the column's end; office suites
/// do not lay out tab stops beyond a paragraph's right indent alike
/// (LibreOffice takes at most one decimal or right stop there in a line),
/// so the row is written without a right indent, with a line break where
/// the indent would end each line of its text.
///
/// Follows the row across the page as it is typed: a tab reaches the next
/// stop of the layout (on the first line the hanging indent first), text at
/// a right, centre or decimal stop stands aligned there, and a line break
/// starts a line at the left indent. Text that begins before the right
/// indent is broken after spaces (or a tab), where the pager would break
/// it, measured as the pager measures it; a word longer than a line breaks
/// where it overflows.
class DocxRowWrap {
 public:
  DocxRowWrap(const DocxDocument::Layout& layout, const DocxTextMeasure& measure);

  /// Starts a paragraph, at its first line.
  void StartParagraph();
  /// The right indent of the paragraph's lines, in twips; none (0 or less)
  /// leaves the text whole.
  void SetRightIndent(long twips);
  long RightIndent() const { return rightIndent_; }
  /// A tab typed.
  void Tab();
  /// A line begun otherwise than by the text (the part after a page break).
  void NewLine();
  /// Makes a text (UTF-8) as it is to be typed: a line break (the
  /// character 11) put before each word that would pass the right indent.
  /// Characters drawn at a scale (percent of their width) take that part of
  /// their width.
  void Wrap(std::string& text, bool bold, int scale = 100);

  /// The scale (percent of the characters' width) at which a text typed
  /// next stands in its column: 100, unless it stands at a decimal stop and
  /// the part before its point would reach out of the stop's column (see
  /// MoneyColumnStart) or within a few points of where the tab left off,
  /// whereupon it is drawn just narrow enough to fit.
  int Scale(std::string_view text, bool bold) const;
  /// Where the column of the decimal stop at `stop` (in the measure's
  /// units) begins, in those units: clear of the pence of the decimal stop
  /// before it and of the rule between them. The first decimal stop's
  /// column (the item amounts beside the text) has none before it: 0.
  long long MoneyColumnStart(long long stop) const;

 private:
  long long LineStart() const;
  /// Where a line that follows a break begins.
  long long LineStartAfterBreak() const;
  long long Limit() const;

  DocxDocument::Layout layout_;
  DocxTextMeasure measure_;
  long long pence_ = 0;  // the widest pence of an amount
  long rightIndent_ = 0;
  long long x_ = 0;
  bool firstLine_ = true;
  bool lineHasContent_ = false;
  bool afterSpace_ = false;
  bool afterTab_ = false;
  char32_t lastMark_ = 0;
  // Text at a right, centre or decimal stop: the stop, where the tab left
  // off, and the text's width (and the part before its decimal point).
  struct Aligned {
    bool active = false;
    char kind = 'l';
    long long stop = 0, from = 0, width = 0, beforePoint = 0;
    bool point = false;
  } aligned_;
};

}  // namespace qv
