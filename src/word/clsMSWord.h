#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/values/Money.h"
#include "word/DocxDocument.h"
#include "word/DocxPager.h"
#include "word/DocxRowWrap.h"
#include "word/DocxTextMeasure.h"
#include "word/WordError.h"
#include "word/clsPROPageTotals.h"

namespace qv {

/// The one way the program writes a Word document: one wrapper per
/// document, from opening the copied template to saving it. Text is typed
/// at the insertion point, the end of the current paragraph; a row is one
/// paragraph whose columns are the template's tab stops, reached by typing
/// tabs. Tags of the template are replaced in its body and headers.
///
/// No call throws. A failure is recorded with the name of the member last
/// entered and reported in one message box per wrapper; the wrapper then
/// goes on with the next call, and SaveAndClose tells whether the document
/// was written whole.
class clsMSWord {
 public:
  /// The bill font (name and whole points) of the typed text.
  clsMSWord(std::string billFontName, long billFontSize);

  /// Turns pagination on or off; on, it starts at the document's first
  /// paragraph, the top of page 1, and gives every row lines of an exact
  /// height (the template's, for the bill font's size) and nothing that
  /// keeps lines together, so that a page holds the lines the wrapper
  /// counts. Made before OpenDocument, or right after it.
  void SetPaginate(bool bPaginate);

  /// Opens the document at the path; the insertion point is at the end of
  /// its body's first paragraph, whose right indent every row starts with.
  /// A row's text breaks at its right indent; the wrapper breaks it itself
  /// and writes the row without one, so that every tab stop of the row lies
  /// within it (see DocxRowWrap). A file that is a copy filled under a name
  /// of its own is given with sDocumentPath, the document it becomes once
  /// whole, which a failure to save names.
  void OpenDocument(const std::string& sPath, const std::string& sDocumentPath = {});
  /// As OpenDocument, from the file as it is read and saved (a copy held
  /// open, whatever becomes of its folder).
  void OpenDocument(DocxFile file, const std::string& sDocumentPath);
  /// The open document is to become sDocumentPath instead (its copy having
  /// gone elsewhere), which a failure to save names.
  void MoveDocument(const std::string& sDocumentPath);
  /// Saves the document in place and closes it. True when it was written
  /// whole: saved, with no failure since the wrapper was made.
  bool SaveAndClose();
  /// Lets the document go without saving.
  void Quit();
  /// The version of the Word program behind the wrapper: none, since the
  /// program writes documents itself, so empty.
  std::string VersionNumber();
  /// The display name of VersionNumber.
  std::string VersionString();

  /// Starts a row: a new paragraph after the current one, preceded by an
  /// empty one when bLineBefore asks for it and text was typed since the
  /// start or the last page break; the row has the opening right indent and
  /// is aligned left.
  void AddRow(bool bLineBefore);
  /// Moves to the next tab column.
  void NextColumn();
  /// Moves lCount tab columns on (none when below 1).
  void MoveColumns(long lCount);
  /// Types one cell. A currency text is typed as pounds ("£1,234.50"), and
  /// a zero amount leaves the cell empty; a line break (CR LF) stays in the
  /// paragraph and a tab becomes a space.
  void SetText(std::string sText, bool bBold, bool bUnderline, bool bFormatAsCurrency, bool bAddToPageTotals);
  /// The money totals of the open document.
  clsPROPageTotals& PageTotals() { return cPageTotals; }
  /// Draws a box with each page's total of each money column (the third tab
  /// stop on) above 0, at the foot of its page, and on a page with any, the
  /// label "Page Total:" before them.
  void DrawPageTotals(bool bIs6ColumnBill);
  /// Writes a row per page before the current one with its money column
  /// totals, then the "Totals:" row with the totals of every page, in bold.
  void DrawPageSummaries();
  /// The page being written: with pagination, the page the current row
  /// ends on; without it, one more than the page breaks typed.
  long PageCount();
  /// Moves the anchor of the boxes drawn next to the first paragraph that
  /// begins on the page; typing goes on at the end of the document.
  void GotoPage(long lPage);
  /// The position, in points from the left margin, of a tab stop (1-based)
  /// of the document's first paragraph.
  double GetTabstopPosition(long lIndex);
  /// The number of tab stops of the document's first paragraph.
  long GetTabStopCount();

  /// Types a tag's replacement: a tick box for "True" and "False", a money
  /// amount with two decimals, and zeros blanked when asked.
  void SetReplacementText(std::string sText, bool bIsBoolean, bool bIsCurrency, bool bHideZeroValues, bool bBold);
  /// Types a space and draws a full-width rule under the paragraph.
  void HorizontalLine();
  /// Puts a page break in the current paragraph; text typed later follows it.
  void PageBreak();
  /// Replaces every occurrence of a tag (ignoring case) in the body, with
  /// the bold of the tag it replaces.
  void DoReplace(const std::string& sFind, const std::string& sReplacement, bool bIsBoolean, bool bIsCurrency,
                 bool bHideZeroValues);
  /// Leaves out every table row of the body that holds the text (ignoring
  /// case): rows a document has no use for, such as those of a slot nothing
  /// fills.
  void DeleteRowsWith(const std::string& sFind);
  /// Moves the current row's right indent by lUnits points.
  void MoveRightIndent(long lUnits);
  /// Gives the current row the right indent found on opening.
  void ResetRightIndent();
  /// Keeps the current row on the page of the row after it (a heading
  /// with its first row), and the blank line typed before that row too;
  /// called before AddRow, it keeps the row before with the one it starts
  /// (a total with the row it totals). Rows kept together that begin a page
  /// take the amounts counted on them along.
  void KeepWithNext();
  /// "Left", "Centre" or "Right"; any other text changes nothing.
  void SetAlignment(const std::string& sAlignment);
  /// DoReplace in the page headers, zeros blanked.
  void DoReplaceWithinHeader(const std::string& sFind, const std::string& sReplacement);
  void StartSuperScript();
  void EndSuperScript();
  /// Fills the header's text box of that name with the value.
  void EditHeaderTextbox(const std::string& sTextBoxName, const std::string& sValue);

  /// Tab columns moved past on the current row.
  long TabColumn() const { return lTabColumn; }
  /// The right indent the current row's text breaks at, in twips.
  long RowRightIndent() const { return wrap_ ? wrap_->RightIndent() : 0; }
  /// Text has been typed since the wrapper was made or the last page break.
  bool TextSinceBreak() const { return bTextSinceBreak; }
  /// The member entered last, as the error box names it.
  const std::string& Subroutine() const { return sSubroutine; }

 private:
  void SetBold(bool bBold);
  void SetUnderline(bool bUnderline);
  void TypeText(const std::string& sText);
  /// Reports a failure; true when there was none.
  bool Check(const WordStatus& status);
  void ShowAutomationError(const WordError& error);
  void DrawPageTotalBox(double vPosition, Money cVal, bool bIs6ColumnBill);
  /// The label of a page's total boxes, ending 15 points past the position.
  void DrawPageTotalLabel(double vPosition, bool bIs6ColumnBill);
  /// How far below the top margin a page's total boxes stand, in twips.
  long PageTotalBoxTop(bool bIs6ColumnBill);
  bool StartParagraph();
  void StartPagination();
  /// Brings the current row's break before it, and the amounts counted on
  /// it, to the page the pager gives it.
  void PlaceRow();
  bool ReadLayout();
  /// Moves the layout's decimal stops for the bill font (and the
  /// document's with them); false when that failed (reported).
  bool PlaceDecimalStops();
  /// Where the figures of a total box end, in twips from the left margin,
  /// for the tab stop at vPosition (points).
  long BoxRight(double vPosition);

  DocxDocument oDocument;
  std::string documentPath_;  // what the open file becomes, when a copy
  std::string billFontName_;
  long billFontSize_;
  DocxTextMeasure measure_;
  std::unique_ptr<DocxRowWrap> wrap_;
  bool keepPending_ = false;  // the row before was kept with the next
  pugi::xml_node keptBreak_;  // the row kept with the current one that breaks before it
  long lTabColumn = 0;
  long vRightIndent = 0;  // twips, where the rows' text breaks
  bool bTextSinceBreak = false;
  bool bErrorShown = false;
  bool failed_ = false;
  bool bold_ = false;
  bool inHeader_ = false;
  DocxDocument::Replacement* replacing_ = nullptr;
  std::string sSubroutine;
  long errors_ = 0;

  clsPROPageTotals cPageTotals;
  bool paginate_ = false;
  std::unique_ptr<DocxPager> pager_;
  DocxDocument::Layout layout_;
  bool layoutRead_ = false;
  long decimalShift_ = 0;  // twips the decimal stops moved for the bill font
  int scale_ = 100;        // of the characters typed, percent of their width
  long pageBreaks_ = 0;
  // The amounts counted on the current row, and the page the row began on
  // when they were counted.
  struct RowAmount {
    long page;
    long column;
    Money amount;
    long home = 0;  // of a kept row: the page it stands on unless it moves
  };
  /// Counts an amount on another page.
  void MoveAmount(RowAmount& a, long page);
  std::vector<RowAmount> rowAmounts_;
  // The amounts of the rows kept with the current one, which go with them
  // when the pager takes them to the current row's page.
  std::vector<RowAmount> keptAmounts_;
  bool rowKept_ = false;  // the current row is kept with the next
  long rowPage_ = 1;
  pugi::xml_node firstParagraph_;
  std::vector<DocxDocument::Anchor> breakAnchors_;  // without pagination
  bool rowBreakBefore_ = false;
  DocxDocument::Anchor boxAnchor_;
};

}  // namespace qv
