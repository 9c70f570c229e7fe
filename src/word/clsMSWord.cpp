#include "word/clsMSWord.h"

#include <optional>
#include <utility>

#include "model/values/Money.h"
#include "services/mdCompanyInfo.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"
#include "word/mdWordVersion.h"

namespace qv {
namespace {

constexpr long kTwipsPerPoint = 20;
const std::string kPound = "\xC2\xA3";
const std::string kTickedBox = "\xC3\xBE";  // "þ" in Wingdings
const std::string kEmptyBox = "\xC2\xA8";   // "¨" in Wingdings

/// Every CR LF pair as the character 11, a line break inside the paragraph.
std::string LineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.push_back('\v');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

/// Line breaks kept in the paragraph and tabs typed as spaces, so that a
/// text never reaches another column.
std::string CellText(std::string text) {
  text = LineBreaks(std::move(text));
  for (char& c : text)
    if (c == '\t') c = ' ';
  return text;
}

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

WordError TypeMismatch(const std::string& text) {
  return {WordErrorNumber::TypeMismatch, "Type mismatch: \"" + text + "\" is not an amount"};
}

}  // namespace

clsMSWord::clsMSWord(std::string billFontName, long billFontSize)
    : billFontName_(std::move(billFontName)), billFontSize_(billFontSize), sSubroutine("Class_Initialize") {}

bool clsMSWord::Check(const WordStatus& status) {
  if (!status) return true;
  ShowAutomationError(*status);
  return false;
}

void clsMSWord::ShowAutomationError(const WordError& error) {
  failed_ = true;
  if (bErrorShown) return;
  bErrorShown = true;
  ShowCustomMessage("An error occurred while writing the Word document. If the problem persists please contact "
                    "Quorvel technical support at " +
                        CompanyInfo("ciSupportEmail") + ", stating the following details:\r\n\r\nError Number: " +
                        std::to_string(error.number) + "\r\nError Description: " + error.description +
                        "\r\nSubroutine: " + sSubroutine,
                    "Word Automation Error", MessageButtons::OK, MessageCategory::Error);
}

void clsMSWord::OpenDocument(const std::string& sPath) {
  sSubroutine = "OpenDocument";
  SetProgress(0, 1, "Opening Word Template", false);
  if (!Check(oDocument.Open(sPath))) return;
  oDocument.SetFontName(billFontName_);
  oDocument.SetFontSize(billFontSize_);
  long twips = 0;
  if (!Check(oDocument.RightIndent(twips))) return;
  vRightIndent = twips;
}

bool clsMSWord::SaveAndClose() {
  sSubroutine = "SaveAndClose";
  const bool saved = Check(oDocument.Save());
  oDocument.Close();
  return saved && !failed_;
}

void clsMSWord::Quit() {
  sSubroutine = "Quit";
  oDocument.Close();
}

std::string clsMSWord::VersionNumber() { return {}; }

std::string clsMSWord::VersionString() { return WordVersionName(VersionNumber()); }

void clsMSWord::AddRow(bool bLineBefore) {
  sSubroutine = "AddRow";
  if (bLineBefore && bTextSinceBreak && !Check(oDocument.TypeParagraph())) return;
  if (!Check(oDocument.TypeParagraph())) return;
  lTabColumn = 0;
  ResetRightIndent();
  SetAlignment("Left");
}

void clsMSWord::NextColumn() {
  sSubroutine = "NextColumn";
  if (!Check(oDocument.TypeText("\t"))) return;
  ++lTabColumn;
}

void clsMSWord::MoveColumns(long lCount) {
  sSubroutine = "MoveColumns";
  for (long i = 0; i < lCount; ++i) NextColumn();
}

void clsMSWord::SetText(std::string sText, bool bBold, bool bUnderline, bool bFormatAsCurrency, bool bAddToPageTotals) {
  sSubroutine = "SetText";
  if (bFormatAsCurrency) {
    const std::optional<Money> amount = Money::Parse(sText);
    if (!amount) {
      Check(TypeMismatch(sText));
      return;
    }
    sText = amount->ToCurrency(2);
    if (sText == kPound + "0.00") sText.clear();
  }
  sText = CellText(std::move(sText));
  SetBold(bBold);
  SetUnderline(bUnderline);
  TypeText(sText);
  SetBold(false);
  SetUnderline(false);
  // The page totals take the typed amount here once they are kept.
  (void)bAddToPageTotals;
  bTextSinceBreak = true;
}

void clsMSWord::SetReplacementText(std::string sText, bool bIsBoolean, bool bIsCurrency, bool bHideZeroValues,
                                   bool bBold) {
  sSubroutine = "SetReplacementText";
  std::string font;
  if (bIsBoolean) {
    if (sText == "True")
      sText = kTickedBox;
    else if (sText == "False")
      sText = kEmptyBox;
    font = "Wingdings";
  }
  if (bIsCurrency) {
    if (TrimSpaces(sText).empty()) sText = "0.00";
    const std::optional<Money> amount = Money::Parse(sText);
    if (!amount) {
      Check(TypeMismatch(sText));
      replacing_ = nullptr;  // DoReplace learns that this occurrence was not made
      return;
    }
    sText = amount->ToGrouped(2);
  }
  if (bHideZeroValues && (sText == "00:00" || sText == "0.00" || sText == "0")) sText = " ";
  sText = CellText(std::move(sText));
  if (replacing_) {
    replacing_->font = font;
  } else if (!font.empty()) {
    oDocument.SetFontName(font);
  }
  SetBold(bBold);
  TypeText(sText);
  SetBold(false);
}

void clsMSWord::HorizontalLine() {
  sSubroutine = "HorizontalLine";
  SetText(" ", false, false, false, false);
  sSubroutine = "HorizontalLine";
  Check(oDocument.AddRule());
}

void clsMSWord::PageBreak() {
  sSubroutine = "PageBreak";
  if (!Check(oDocument.InsertPageBreak())) return;
  bTextSinceBreak = false;
}

void clsMSWord::DoReplace(const std::string& sFind, const std::string& sReplacement, bool bIsBoolean,
                          bool bIsCurrency, bool bHideZeroValues) {
  sSubroutine = "DoReplace";
  // Each occurrence is typed over by SetReplacementText, which hands its
  // text to the replacement under way instead of the insertion point.
  auto make = [&](bool foundBold, DocxDocument::Replacement& replacement) -> WordStatus {
    std::string text = LineBreaks(sReplacement);
    if (text.empty()) text = " ";
    replacing_ = &replacement;
    SetReplacementText(text, bIsBoolean, bIsCurrency, bHideZeroValues, foundBold);
    const bool made = replacing_ != nullptr;
    replacing_ = nullptr;
    if (!made) return WordError{WordErrorNumber::TypeMismatch, "The replacement could not be typed"};
    return std::nullopt;
  };
  const WordStatus status = inHeader_ ? oDocument.ReplaceInHeaders(sFind, make) : oDocument.ReplaceInBody(sFind, make);
  Check(status);
}

void clsMSWord::MoveRightIndent(long lUnits) {
  sSubroutine = "MoveRightIndent";
  long twips = 0;
  if (!Check(oDocument.RightIndent(twips))) return;
  Check(oDocument.SetRightIndent(twips + lUnits * kTwipsPerPoint));
}

void clsMSWord::ResetRightIndent() {
  sSubroutine = "ResetRightIndent";
  Check(oDocument.SetRightIndent(vRightIndent));
}

void clsMSWord::SetAlignment(const std::string& sAlignment) {
  sSubroutine = "SetAlignment";
  if (sAlignment == "Left")
    Check(oDocument.SetAlignment(DocxDocument::Alignment::Left));
  else if (sAlignment == "Centre")
    Check(oDocument.SetAlignment(DocxDocument::Alignment::Centre));
  else if (sAlignment == "Right")
    Check(oDocument.SetAlignment(DocxDocument::Alignment::Right));
}

void clsMSWord::DoReplaceWithinHeader(const std::string& sFind, const std::string& sReplacement) {
  sSubroutine = "DoReplaceWithinHeader";
  inHeader_ = true;
  DoReplace(sFind, sReplacement, false, false, true);
  inHeader_ = false;
}

void clsMSWord::StartSuperScript() {
  sSubroutine = "StartSuperScript";
  if (Check(oDocument.IsOpen() ? WordStatus() : WordError{WordErrorNumber::NoDocument, "No document is open"}))
    oDocument.SetSuperscript(true);
}

void clsMSWord::EndSuperScript() {
  sSubroutine = "EndSuperScript";
  if (Check(oDocument.IsOpen() ? WordStatus() : WordError{WordErrorNumber::NoDocument, "No document is open"}))
    oDocument.SetSuperscript(false);
}

void clsMSWord::EditHeaderTextbox(const std::string& sTextBoxName, const std::string& sValue) {
  sSubroutine = "EditHeaderTextbox";
  Check(oDocument.FillHeaderTextBox(sTextBoxName, LineBreaks(sValue)));
}

void clsMSWord::SetBold(bool bBold) {
  sSubroutine = "SetBold";
  bold_ = bBold;
  oDocument.SetBold(bBold);
}

void clsMSWord::SetUnderline(bool bUnderline) {
  sSubroutine = "SetUnderline";
  oDocument.SetUnderline(bUnderline);
}

void clsMSWord::TypeText(const std::string& sText) {
  sSubroutine = "TypeText";
  if (replacing_) {
    replacing_->text = sText;
    replacing_->bold = bold_;
    return;
  }
  Check(oDocument.TypeText(sText));
}

}  // namespace qv
