#include "word/clsMSWord.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "model/values/Money.h"
#include "services/mdCompanyInfo.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"
#include "word/FontWidths.h"
#include "word/mdWordVersion.h"

namespace qv {
namespace {

constexpr long kTwipsPerPoint = 20;
const std::string kPound = "\xC2\xA3";
// The ballot boxes of Unicode, in a face that Word finds on every Windows
// machine; a reader without it (LibreOffice on Linux) draws them in the
// nearest face that has them (DejaVu Sans).
const std::string kTickedBox = "\xE2\x98\x91";  // U+2611 ballot box with check
const std::string kEmptyBox = "\xE2\x98\x90";   // U+2610 ballot box
const std::string kBoxFont = "Segoe UI Symbol";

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

// Line pitch of the rows at the bill font's usual size, when the template
// gives none of its own.
constexpr long kUsualFontSize = 11;
constexpr long kUsualLineTwips = 260;

/// The text of a paragraph, as typed into it, for the pager: text, tabs
/// and line breaks, leaving out text boxes.
void FeedParagraph(pugi::xml_node container, DocxPager& pager, bool bold = false) {
  for (pugi::xml_node c : container.children()) {
    const char* name = c.name();
    if (std::strcmp(name, "w:r") == 0) {
      pugi::xml_node b = c.child("w:rPr").child("w:b");
      const std::string v = b.attribute("w:val").value();
      FeedParagraph(c, pager, b && v != "0" && v != "false" && v != "off");
    } else if (std::strcmp(name, "w:t") == 0) {
      pager.Text(c.text().get(), bold);
    } else if (std::strcmp(name, "w:tab") == 0) {
      pager.Text("\t", bold);
    } else if (std::strcmp(name, "w:br") == 0 || std::strcmp(name, "w:cr") == 0) {
      pager.Text("\v", bold);
    } else if (std::strcmp(name, "w:hyperlink") == 0 || std::strcmp(name, "w:ins") == 0 ||
               std::strcmp(name, "w:smartTag") == 0 || std::strcmp(name, "w:fldSimple") == 0 ||
               std::strcmp(name, "w:sdt") == 0 || std::strcmp(name, "w:sdtContent") == 0) {
      FeedParagraph(c, pager, bold);
    }
  }
}

/// The page-total box's steps, each named in the error box when it fails.
constexpr const char* kBoxStart = "DrawPageTotalBox";
constexpr const char* kBoxAdd = "DrawPageTotalBox - oDocument.Shapes.AddTextbox(1, lBoxLeft, 0, 0, 19).Select";

WordError TypeMismatch(const std::string& text) {
  return {WordErrorNumber::TypeMismatch, "Type mismatch: \"" + text + "\" is not an amount"};
}

}  // namespace

clsMSWord::clsMSWord(std::string billFontName, long billFontSize)
    : billFontName_(std::move(billFontName)),
      billFontSize_(billFontSize),
      measure_(FontWidths::ForFont(billFontName_), (billFontSize > 0 ? billFontSize : kUsualFontSize) * 2),
      sSubroutine("Class_Initialize") {}

bool clsMSWord::Check(const WordStatus& status) {
  if (!status) return true;
  ShowAutomationError(*status);
  return false;
}

void clsMSWord::ShowAutomationError(const WordError& error) {
  failed_ = true;
  ++errors_;
  if (bErrorShown) return;
  bErrorShown = true;
  ShowCustomMessage("An error occurred while writing the Word document. If the problem persists please contact "
                    "Quorvel technical support at " +
                        CompanyInfo("ciSupportEmail") + ", stating the following details:\r\n\r\nError Number: " +
                        std::to_string(error.number) + "\r\nError Description: " + error.description +
                        "\r\nSubroutine: " + sSubroutine,
                    "Word Automation Error", MessageButtons::OK, MessageCategory::Error);
}

void clsMSWord::OpenDocument(const std::string& sPath, const std::string& sDocumentPath) {
  OpenDocument(DocxFile{sPath, nullptr, nullptr}, sDocumentPath);
}

void clsMSWord::OpenDocument(DocxFile file, const std::string& sDocumentPath) {
  sSubroutine = "OpenDocument";
  documentPath_ = sDocumentPath;
  SetProgress(0, 1, "Opening Word Template", false);
  cPageTotals = clsPROPageTotals();
  pager_.reset();
  layoutRead_ = false;
  decimalShift_ = 0;
  pageBreaks_ = 0;
  breakAnchors_.clear();
  rowAmounts_.clear();
  rowPage_ = 1;
  rowBreakBefore_ = false;
  boxAnchor_ = {};
  wrap_.reset();
  keepPending_ = false;
  keptBreak_ = {};
  keptAmounts_.clear();
  rowKept_ = false;
  if (!Check(oDocument.Open(std::move(file)))) return;
  firstParagraph_ = oDocument.CurrentParagraph();
  oDocument.SetFontName(billFontName_);
  oDocument.SetFontSize(billFontSize_);
  long twips = 0;
  if (!Check(oDocument.RightIndent(twips))) return;
  vRightIndent = twips;
  if (!ReadLayout() || !PlaceDecimalStops()) return;
  wrap_ = std::make_unique<DocxRowWrap>(layout_, measure_);
  wrap_->SetRightIndent(vRightIndent);
  if (paginate_) StartPagination();
}

void clsMSWord::SetPaginate(bool bPaginate) {
  paginate_ = bPaginate;
  if (!bPaginate)
    pager_.reset();
  else if (oDocument.IsOpen() && !pager_)
    StartPagination();
}

void clsMSWord::StartPagination() {
  if (!ReadLayout()) return;
  // The template's pitch is made for the usual size of the bill font; a
  // bigger or smaller font gets a pitch in proportion.
  const long size = billFontSize_ > 0 ? billFontSize_ : kUsualFontSize;
  const long templatePitch = layout_.lineExact && layout_.line > 0 ? layout_.line : kUsualLineTwips;
  const long pitch = (templatePitch * size + kUsualFontSize - 1) / kUsualFontSize;
  if (!Check(oDocument.SetExactLines(pitch))) return;
  pager_ = std::make_unique<DocxPager>(layout_, pitch, FontWidths::ForFont(billFontName_), size * 2,
                                       oDocument.CurrentParagraph());
  // The rows are written without a right indent (see OpenDocument).
  pager_->SetRightIndent(0);
  FeedParagraph(oDocument.CurrentParagraph(), *pager_);
  rowPage_ = pager_->RowPage();
}

bool clsMSWord::PlaceDecimalStops() {
  // The template sets its decimal stops for the pence of its own font,
  // whose amounts end where its columns want them; the stops move by what
  // the bill font's pence are wider (or narrower), so that its amounts end
  // there too.
  const DocxTextMeasure templateFont(FontWidths::ForFont(layout_.fontName), layout_.halfPoints);
  const long long difference = templateFont.PenceWidth() - measure_.PenceWidth();
  // Rounded down: never further right than the template's pence allow.
  decimalShift_ = static_cast<long>(difference >= 0 ? difference / DocxTextMeasure::kUnitsPerTwip
                                                    : -((-difference + DocxTextMeasure::kUnitsPerTwip - 1) /
                                                        DocxTextMeasure::kUnitsPerTwip));
  if (decimalShift_ == 0) return true;
  for (DocxDocument::TabStop& t : layout_.tabs) {
    if (t.kind != 'd') continue;
    if (!Check(oDocument.MoveTabStop(t.position, t.position + decimalShift_))) return false;
    t.position += decimalShift_;
  }
  return true;
}

bool clsMSWord::ReadLayout() {
  if (layoutRead_) return true;
  if (!Check(oDocument.ReadLayout(layout_))) return false;
  layoutRead_ = true;
  return true;
}

void clsMSWord::PlaceRow() {
  if (!pager_) return;
  const long page = pager_->RowPage();
  const bool breakBefore = pager_->BreakBefore();
  if (breakBefore != rowBreakBefore_) {
    rowBreakBefore_ = breakBefore;
    Check(oDocument.SetPageBreakBefore(pager_->Paragraph(), breakBefore));
  }
  // The rows kept with this one begin its page with it.
  const pugi::xml_node kept = pager_->KeptBreak();
  if (kept != keptBreak_) {
    if (keptBreak_) Check(oDocument.SetPageBreakBefore(keptBreak_, false));
    if (kept) Check(oDocument.SetPageBreakBefore(kept, true));
    keptBreak_ = kept;
  }
  // What was counted on the rows kept with this one goes where they go.
  for (RowAmount& a : keptAmounts_) MoveAmount(a, kept ? page : a.home);
  if (page == rowPage_) return;
  // The row moved to another page, and what was counted on it moves too.
  for (RowAmount& a : rowAmounts_) MoveAmount(a, a.page + page - rowPage_);
  rowPage_ = page;
}

void clsMSWord::MoveAmount(RowAmount& a, long page) {
  if (a.page == page) return;
  cPageTotals.AddToPageTotal(a.page, a.column, -a.amount);
  a.page = page;
  cPageTotals.AddToPageTotal(a.page, a.column, a.amount);
}

bool clsMSWord::StartParagraph() {
  PlaceRow();
  if (!Check(oDocument.TypeParagraph())) return false;
  // A row kept with the next joins the rows kept with it, each now where it
  // stands; a row that is not ends the keeping.
  if (rowKept_) {
    for (RowAmount& a : keptAmounts_) a.home = a.page;
    for (RowAmount& a : rowAmounts_) keptAmounts_.push_back({a.page, a.column, a.amount, a.page});
  } else {
    keptAmounts_.clear();
  }
  rowKept_ = false;
  rowAmounts_.clear();
  rowBreakBefore_ = false;
  keptBreak_ = {};
  if (wrap_) wrap_->StartParagraph();
  if (pager_) {
    pager_->StartParagraph(oDocument.CurrentParagraph());
    rowPage_ = pager_->RowPage();
  }
  return true;
}

void clsMSWord::MoveDocument(const std::string& sDocumentPath) { documentPath_ = sDocumentPath; }

bool clsMSWord::SaveAndClose() {
  sSubroutine = "SaveAndClose";
  PlaceRow();
  sSubroutine = "SaveAndClose";
  const bool saved = Check(oDocument.Save(documentPath_));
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
  const bool keep = keepPending_;
  keepPending_ = false;
  if (bLineBefore && bTextSinceBreak) {
    if (!StartParagraph()) return;
    // The blank line between a kept row and its next row stays with them.
    if (keep) {
      if (!Check(oDocument.KeepWithNext(true))) return;
      if (pager_) pager_->KeepWithNext();
      rowKept_ = true;
    }
  }
  if (!StartParagraph()) return;
  lTabColumn = 0;
  ResetRightIndent();
  SetAlignment("Left");
}

void clsMSWord::NextColumn() {
  sSubroutine = "NextColumn";
  if (!Check(oDocument.TypeText("\t"))) return;
  if (pager_) pager_->Text("\t", false);
  if (wrap_) wrap_->Tab();
  ++lTabColumn;
}

void clsMSWord::MoveColumns(long lCount) {
  sSubroutine = "MoveColumns";
  for (long i = 0; i < lCount; ++i) NextColumn();
}

void clsMSWord::SetText(std::string sText, bool bBold, bool bUnderline, bool bFormatAsCurrency, bool bAddToPageTotals) {
  sSubroutine = "SetText";
  std::optional<Money> counted;
  if (bFormatAsCurrency) {
    const std::optional<Money> amount = Money::Parse(sText);
    if (!amount) {
      Check(TypeMismatch(sText));
      return;
    }
    counted = amount->RoundToPence();
    sText = amount->ToCurrency(2);
    if (sText == kPound + "0.00") sText.clear();
  }
  sText = CellText(std::move(sText));
  // An amount too wide for its column is drawn narrower.
  scale_ = wrap_ ? wrap_->Scale(sText, bBold) : 100;
  if (wrap_) wrap_->Wrap(sText, bBold, scale_);
  SetBold(bBold);
  SetUnderline(bUnderline);
  oDocument.SetScale(scale_);
  TypeText(sText);
  SetBold(false);
  SetUnderline(false);
  scale_ = 100;
  oDocument.SetScale(scale_);
  if (!sText.empty() && bAddToPageTotals) {
    sSubroutine = "SetText";
    // The amount as typed, to the penny; a text cell that counts, which
    // the writers never ask for, counts as the amount it reads as.
    const std::optional<Money> amount = counted ? counted : Money::Parse(sText);
    if (amount) {
      const long page = PageCount();
      cPageTotals.AddToPageTotal(page, lTabColumn, *amount);
      if (pager_) rowAmounts_.push_back({page, lTabColumn, *amount});
    } else {
      Check(TypeMismatch(sText));
    }
  }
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
    font = kBoxFont;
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
  if (Check(oDocument.AddRule()) && pager_) pager_->Rule();
}

void clsMSWord::PageBreak() {
  sSubroutine = "PageBreak";
  PlaceRow();
  if (!Check(oDocument.InsertPageBreak())) return;
  const DocxDocument::Anchor after{oDocument.CurrentParagraph(), oDocument.CurrentParagraph().last_child()};
  if (wrap_) wrap_->NewLine();
  // A row kept with the next that a page break ends stays on its page.
  if (keepPending_) Check(oDocument.KeepWithNext(false));
  keepPending_ = false;
  rowKept_ = false;
  keptAmounts_.clear();
  if (pager_) {
    pager_->PageBreak(after.afterRun);
    rowAmounts_.clear();
    rowBreakBefore_ = false;
    keptBreak_ = {};
    rowPage_ = pager_->RowPage();
  } else {
    ++pageBreaks_;
    breakAnchors_.push_back(after);
  }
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

void clsMSWord::DeleteRowsWith(const std::string& sFind) {
  sSubroutine = "DeleteRowsWith";
  Check(oDocument.RemoveTableRows(sFind));
}

void clsMSWord::MoveRightIndent(long lUnits) {
  sSubroutine = "MoveRightIndent";
  if (!Check(oDocument.IsOpen() ? WordStatus() : WordError{WordErrorNumber::NoDocument, "No document is open"}))
    return;
  if (wrap_) wrap_->SetRightIndent(wrap_->RightIndent() + lUnits * kTwipsPerPoint);
}

void clsMSWord::ResetRightIndent() {
  sSubroutine = "ResetRightIndent";
  if (Check(oDocument.SetRightIndent(0)) && wrap_) wrap_->SetRightIndent(vRightIndent);
}

void clsMSWord::KeepWithNext() {
  sSubroutine = "KeepWithNext";
  if (!Check(oDocument.KeepWithNext(true))) return;
  if (pager_) pager_->KeepWithNext();
  keepPending_ = true;
  rowKept_ = true;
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
  if (Check(oDocument.TypeText(sText)) && pager_) pager_->Text(sText, bold_, scale_);
}

long clsMSWord::PageCount() {
  sSubroutine = "PageCount";
  if (!Check(oDocument.IsOpen() ? WordStatus() : WordError{WordErrorNumber::NoDocument, "No document is open"}))
    return 0;
  if (!pager_) return 1 + pageBreaks_;
  PlaceRow();
  return pager_->Page();
}

void clsMSWord::GotoPage(long lPage) {
  sSubroutine = "GotoPage";
  if (!Check(oDocument.IsOpen() ? WordStatus() : WordError{WordErrorNumber::NoDocument, "No document is open"}))
    return;
  if (pager_) {
    PlaceRow();
    boxAnchor_ = pager_->PageStart(lPage);
  } else if (lPage >= 2 && !breakAnchors_.empty()) {
    boxAnchor_ = breakAnchors_[static_cast<std::size_t>(std::min<long>(lPage, 1 + pageBreaks_)) - 2];
  } else {
    boxAnchor_ = {firstParagraph_, {}};
  }
}

long clsMSWord::GetTabStopCount() {
  sSubroutine = "GetTabStopCount";
  if (!ReadLayout()) return 0;
  return static_cast<long>(layout_.tabs.size());
}

double clsMSWord::GetTabstopPosition(long lIndex) {
  sSubroutine = "GetTabstopPosition";
  if (!ReadLayout()) return 0;
  if (lIndex < 1 || lIndex > static_cast<long>(layout_.tabs.size())) {
    Check(WordError{WordErrorNumber::NoSuchTabStop, "The requested member of the collection does not exist"});
    return 0;
  }
  return static_cast<double>(layout_.tabs[static_cast<std::size_t>(lIndex - 1)].position) / kTwipsPerPoint;
}

void clsMSWord::DrawPageSummaries() {
  sSubroutine = "DrawPageSummaries";
  const long before = errors_;
  AddRow(false);
  const long pages = PageCount();
  if (errors_ != before) return;
  for (long p = 1; p < pages; ++p) {
    AddRow(false);
    MoveColumns(2);
    SetText("Page " + std::to_string(p), false, false, false, false);
    const long count = GetTabStopCount();
    for (long c = 3; c <= count; ++c) {
      NextColumn();
      const Money total = cPageTotals.GetPageTotal(p, c);
      if (total > Money()) SetText(total.ToText(4), false, false, true, false);
    }
    if (errors_ != before) return;
  }
  // The totals never stand alone at the top of a page: the last page's row
  // goes with them.
  if (pages > 1) KeepWithNext();
  AddRow(false);
  MoveColumns(2);
  SetText("Totals:", true, false, false, false);
  const long count = GetTabStopCount();
  for (long c = 3; c <= count; ++c) {
    NextColumn();
    const Money total = cPageTotals.GetColumnTotal(c);
    if (total > Money()) SetText(total.ToText(4), true, false, true, false);
    if (errors_ != before) return;
  }
}

void clsMSWord::DrawPageTotals(bool bIs6ColumnBill) {
  sSubroutine = "DrawPageTotals";
  long before = errors_;
  const long pages = PageCount();
  if (errors_ != before) return;
  for (long p = 1; p <= pages; ++p) {
    GotoPage(p);
    const long count = GetTabStopCount();
    if (errors_ != before) return;
    bool drawn = false;
    for (long c = 3; c <= count; ++c) {
      const Money total = cPageTotals.GetPageTotal(p, c);
      if (!(total > Money())) continue;
      const double position = GetTabstopPosition(c);
      if (errors_ != before) return;
      DrawPageTotalBox(position, total, bIs6ColumnBill);
      before = errors_;  // a box that failed is left, and the next one drawn
      drawn = true;
    }
    if (drawn && count >= 3) {
      DrawPageTotalLabel(GetTabstopPosition(3), bIs6ColumnBill);
      before = errors_;
    }
  }
}

long clsMSWord::PageTotalBoxTop(bool bIs6ColumnBill) {
  // The portrait templates' bodies end where the boxes stand: 700 points
  // below the top margin on the six-column bill, 715 on the others. A page
  // too short for that (a landscape one) has them right below its body, so
  // that they stay above its footer.
  const long usual = (bIs6ColumnBill ? 700 : 715) * kTwipsPerPoint;
  constexpr long kBoxHeight = 19 * kTwipsPerPoint;
  if (!ReadLayout()) return usual;
  const long footerTop = layout_.pageHeight - layout_.footer;
  if (layout_.marginTop + usual + kBoxHeight <= footerTop) return usual;
  return layout_.pageHeight - layout_.marginBottom - layout_.marginTop;
}

long clsMSWord::BoxRight(double vPosition) {
  // A decimal stop moved for the bill font's pence counts from where the
  // template set it, where the amounts of its column end.
  const long stop = std::lround(vPosition * kTwipsPerPoint);
  long right = stop + 15 * kTwipsPerPoint;
  for (const DocxDocument::TabStop& t : layout_.tabs)
    if (t.kind == 'd' && t.position == stop) right -= decimalShift_;
  return right;
}

void clsMSWord::DrawPageTotalLabel(double vPosition, bool bIs6ColumnBill) {
  sSubroutine = "DrawPageTotalLabel";
  // Beside the page's boxes, ending where an item amount of column 3 ends.
  DocxDocument::TextBox label;
  label.text = "Page Total:";
  label.width = measure_.TextTwips(label.text, false) + 3 * kTwipsPerPoint;
  label.left = BoxRight(vPosition) - label.width;
  label.top = PageTotalBoxTop(bIs6ColumnBill);
  label.height = 19 * kTwipsPerPoint;
  label.font = billFontName_;
  label.halfPoints = billFontSize_ * 2;
  Check(oDocument.AddTextBox(boxAnchor_, label));
}

void clsMSWord::DrawPageTotalBox(double vPosition, Money cVal, bool bIs6ColumnBill) {
  sSubroutine = kBoxStart;
  const long right = BoxRight(vPosition);
  const long lBoxTop = PageTotalBoxTop(bIs6ColumnBill);
  sSubroutine = kBoxAdd;
  DocxDocument::TextBox box;
  box.text = cVal.ToCurrency(2);
  if (box.text == kPound + "0.00") box.text.clear();
  // A total too wide for the box would wrap in it: the box grows to the
  // left, its right edge (where the figures end) staying where it is, as
  // far as its column goes; a total wider still is drawn narrower.
  long text = measure_.TextTwips(box.text, false);
  if (wrap_) {
    const long start = static_cast<long>(
        wrap_->MoneyColumnStart(std::lround(vPosition * kTwipsPerPoint) * DocxTextMeasure::kUnitsPerTwip) /
        DocxTextMeasure::kUnitsPerTwip);
    const long room = right - start - 3 * kTwipsPerPoint;
    if (text > room && text > 0) {
      box.scale = static_cast<int>(std::max(1L, room * 100 / text));
      text = text * box.scale / 100;
    }
  }
  box.width = std::max(60 * kTwipsPerPoint, text + 3 * kTwipsPerPoint);
  box.left = right - box.width;
  box.top = lBoxTop;
  box.height = 19 * kTwipsPerPoint;
  box.font = billFontName_;
  box.halfPoints = billFontSize_ * 2;
  Check(oDocument.AddTextBox(boxAnchor_, box));
}

}  // namespace qv
