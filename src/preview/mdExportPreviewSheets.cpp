/*
 * Draws the front sheet, the CLS schedule's front sheet and the back sheet through one shared
 * routine, DrawSheet. It writes the court and claim number, then goes through the sheet's items
 * and chooses the drawing by each item's type name. The sheets differ in their item list, in
 * whether the header is shown, and in the narrative, which only the front sheet can add. Text goes
 * into column 2 of the last row, so the columns must exist before drawing starts, and the finish
 * function turns painting on again afterwards.
 */
#include "preview/mdExportPreviewSheets.h"

#include <string>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/billtools/mdGetSolicitorDetails.h"
#include "model/billtools/mdGetVATDetails.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewDrawNarrative.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

// Column 2 is the wide middle column on the front sheets and the one right of the halfway line on
// the back sheet, so the same drawing code serves both layouts.
constexpr long kCol = 2;

const std::string& BorderLine() {
  static const std::string line = [] {
    std::string s;
    for (int i = 0; i < 94; ++i) s += "\xE2\x80\x94";  // em dash
    return s;
  }();
  return line;
}

// The border line runs across the cell and is cut at its edges, however
// wide the cell.
constexpr PreviewCellStyle kBorder{.align = PreviewAlign::Centre, .content = PreviewContent::Rule};

// Word wrap is kept in each case, so long text still breaks into lines. The names are compared
// exactly, and an unknown or empty one leaves only the wrapping.
std::int32_t AlignmentFlags(const std::string& alignment) {
  if (alignment == "Centre") return PreviewAlign::WordWrap | PreviewAlign::Centre;
  if (alignment == "Right") return PreviewAlign::WordWrap | PreviewAlign::Right;
  return PreviewAlign::WordWrap;
}

// Adds the row before writing, since PreviewSetText fills the last row; with rowBefore the text
// lands below an empty row.
void Line(PreviewGrid& grid, bool rowBefore, std::string text, PreviewCellStyle style) {
  PreviewAddRow(grid, rowBefore);
  PreviewSetText(grid, kCol, std::move(text), style);
}

// Each party takes a centred name and, directly below, its category on the right. For two parties
// the order is name, category, "and", name, category.
void DrawParties(PreviewGrid& grid, const clsPROBill& bill) {
  Line(grid, true, "B E T W E E N", {.align = PreviewAlign::WordWrap, .bold = true});
  const auto parties = bill.CasePartiesList().InUserOrder();
  for (std::size_t i = 0; i < parties.size(); ++i) {
    Line(grid, true, parties[i]->Name(), {.align = PreviewAlign::WordWrap | PreviewAlign::Centre, .bold = true});
    Line(grid, false, parties[i]->Category(),
         {.align = PreviewAlign::WordWrap | PreviewAlign::Right, .bold = true, .underline = true});
    if (i + 1 < parties.size()) {
      Line(grid, true, "and", {.align = PreviewAlign::WordWrap | PreviewAlign::Centre});
      // Together with the empty row that the next name brings, this leaves two empty rows below
      // "and".
      PreviewAddRow(grid, false);
    }
  }
}

// The sheet's opening lines and its items, as every sheet draws them.
void DrawSheet(PreviewGrid& grid, const clsPROBill& bill,
               const std::vector<std::shared_ptr<clsPROFrontBackSheetItem>>& items, bool withHeader) {
  if (withHeader) {
    const std::string header = bill.FrontSheetHeader();
    // An empty header adds no rows, so the court then comes first.
    if (!header.empty()) Line(grid, true, header, {.align = PreviewAlign::WordWrap, .bold = true});
  }
  Line(grid, true, bill.Court(), {.align = PreviewAlign::WordWrap, .bold = true});
  Line(grid, false, "Claim No. " + bill.ClaimNumber(),
       {.align = PreviewAlign::WordWrap | PreviewAlign::Right, .bold = true});

  for (const auto& item : items) {
    // The type names are matched exactly, and an item with another name draws nothing.
    const std::string type = item->ItemType();
    if (type == "Text") {
      // A bordered text takes six rows: upper border, text and lower border, each below an empty
      // row.
      if (item->Border()) Line(grid, true, BorderLine(), kBorder);
      Line(grid, true, item->Text(),
           {.align = AlignmentFlags(item->Alignment()), .bold = item->Bold(), .underline = item->Underline()});
      if (item->Border()) Line(grid, true, BorderLine(), kBorder);
    } else if (type == "Parties") {
      DrawParties(grid, bill);
    } else if (type == "VAT Details") {
      std::string vat = GetVATDetails(bill);
      // Without VAT details the item leaves no gap, unlike the solicitor details, which take their
      // rows even when empty.
      if (!vat.empty()) Line(grid, true, std::move(vat), {.align = PreviewAlign::WordWrap, .bold = true});
    } else if (type == "Solicitor Details") {
      Line(grid, true, GetSolicitorDetails(bill), {.align = PreviewAlign::WordWrap | PreviewAlign::Right});
    } else if (type == "Spacer") {
      // A spacer is two empty rows, as nothing is written into the second.
      PreviewAddRow(grid, true);
    }
  }
}

}  // namespace

void DrawFrontSheetPreview(PreviewGrid& grid, const clsPROBill& bill) {
  DrawSheet(grid, bill, bill.FrontSheetItemsList().InUserOrder(), true);
  // The narrative comes last, below all items, in the same column as the sheet's text.
  if (bill.NarrativeOnFrontSheet()) DrawNarrative(grid, bill, kCol);
}

void DeInitFrontSheetPreview(PreviewGrid& grid) { PreviewPlainFinish(grid); }

void DrawCLSScheduleFrontSheetPreview(PreviewGrid& grid, const clsPROBill& bill) {
  DrawSheet(grid, bill, bill.CLSScheduleFrontSheetItemsList().InUserOrder(), false);
}

void DeInitCLSScheduleFrontSheetPreview(PreviewGrid& grid) { PreviewPlainFinish(grid); }

void InitBackSheetPreview(PreviewGrid& grid) {
  // The empty first column takes half the width and pushes the text to the right; the last one is
  // a narrow margin.
  PreviewBeginInit(grid);
  for (long p : {50, 45, 5}) PreviewAddColumn(grid, p);
}

void DrawBackSheetPreview(PreviewGrid& grid, const clsPROBill& bill) {
  DrawSheet(grid, bill, bill.BackSheetItemsList().InUserOrder(), true);
}

void DeInitBackSheetPreview(PreviewGrid& grid) { PreviewPlainFinish(grid); }

}  // namespace qv
