#pragma once

#include <string>

#include "word/DocxDocument.h"
#include "word/WordError.h"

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

  /// Opens the document at the path; the insertion point is at the end of
  /// its body's first paragraph, whose right indent every row starts with.
  void OpenDocument(const std::string& sPath);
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
  /// Moves the current paragraph's right indent by lUnits points.
  void MoveRightIndent(long lUnits);
  /// Gives the current paragraph the right indent found on opening.
  void ResetRightIndent();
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

  DocxDocument oDocument;
  std::string billFontName_;
  long billFontSize_;
  long lTabColumn = 0;
  long vRightIndent = 0;  // twips
  bool bTextSinceBreak = false;
  bool bErrorShown = false;
  bool failed_ = false;
  bool bold_ = false;
  bool inHeader_ = false;
  DocxDocument::Replacement* replacing_ = nullptr;
  std::string sSubroutine;
};

}  // namespace qv
