/*
 * Describes each kind of preview in a table row and supplies the function that draws it. The
 * drawing functions all take the same PreviewDrawing, which carries the grid, the bill, the engine
 * and the jump links, so a caller can find a row by its kind and run it without knowing the
 * document. Bill, CLS schedule, estimate and schedules are generated first and drawn only if that
 * succeeds, with the outcome kept in the drawing's generated field. The sheets and certificates
 * are drawn straight from the bill.
 */
#include "preview/mdPreviewKinds.h"

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "budget/mdExportPreviewPrecedentHB.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/mdExportPreviewCertificates.h"
#include "preview/mdExportPreviewSchedules.h"
#include "preview/mdExportPreviewSheets.h"

namespace qv {

namespace {

// The three money documents differ only in the document kind and the list passed in. Init, Draw
// and DeInit share the one drawer and run in that order.
void DrawMoneyDocument(PreviewDrawing& d, ExportDocument document, const clsPROExportItemHolder& list) {
  MoneyPreviewDrawer drawer(d.grid, d.bill, document);
  drawer.Init();
  drawer.Draw(list, d.links);
  drawer.DeInit();
}

// Generation must come first, because the drawing dereferences the engine's export items. The
// generated field is not set here.
void DrawPrecedentHB(PreviewDrawing& d) {
  GeneratePrecedentHB(d.engine, d.billPtr);
  InitPrecedentHBPreview(d.grid);
  DrawPrecedentHBPreview(d.grid, *d.engine.PrecedentHBExportItems);
  DeInitPrecedentHBPreview(d.grid);
}

void DrawFrontSheet(PreviewDrawing& d) {
  // The front sheets have no initialiser of their own and borrow the columns of the certificates;
  // without this call their text would have no column 2 to go into.
  InitCertificatesPreview(d.grid);
  DrawFrontSheetPreview(d.grid, d.bill);
  DeInitFrontSheetPreview(d.grid);
}

void DrawCLSScheduleFrontSheet(PreviewDrawing& d) {
  InitCertificatesPreview(d.grid);
  DrawCLSScheduleFrontSheetPreview(d.grid, d.bill);
  DeInitCLSScheduleFrontSheetPreview(d.grid);
}

void DrawBackSheet(PreviewDrawing& d) {
  InitBackSheetPreview(d.grid);
  DrawBackSheetPreview(d.grid, d.bill);
  DeInitBackSheetPreview(d.grid);
}

void DrawBill(PreviewDrawing& d) {
  // The assignment inside the condition is intended: it records the result for the caller and
  // tests it. On failure the function returns before its own drawing steps, so it does not clear
  // the grid.
  if (!(d.generated = GenerateBill(d.engine, d.billPtr))) return;
  DrawMoneyDocument(d, ExportDocument::Bill, d.engine.BillDocument.Items);
}

void DrawCLSSchedule(PreviewDrawing& d) {
  if (!(d.generated = GenerateCLSSchedule(d.engine, d.billPtr))) return;
  DrawMoneyDocument(d, ExportDocument::CLSSchedule, d.engine.CLSScheduleDocument.Items);
}

void DrawEstimate(PreviewDrawing& d) {
  if (!(d.generated = GenerateEstimate(d.engine, d.billPtr))) return;
  DrawMoneyDocument(d, ExportDocument::Estimate, d.engine.EstimateDocument.Items);
}

void DrawSchedules(PreviewDrawing& d) {
  // The schedules are part of the bill's document, so the whole bill is generated even though only
  // its schedules are drawn.
  if (!(d.generated = GenerateBill(d.engine, d.billPtr))) return;
  InitSchedulesPreview(d.grid);
  DrawSchedulesPreview(d.grid, d.bill, d.engine.BillDocument.Schedules, d.links);
  DeInitSchedulesPreview(d.grid);
}

void DrawCertificates(PreviewDrawing& d) {
  InitCertificatesPreview(d.grid);
  DrawCertificatesPreview(d.grid, d.bill);
  DeInitCertificatesPreview(d.grid);
}

// These are kept in the table as functions, so the totals are read from the engine passed at the
// time of the call and not fixed when the table is built. They return references into that engine,
// which must outlive their use.
const TotalHolder& BillTotals(const GenerationEngine& g) { return g.BillDocument.Totals; }
const TotalHolder& CLSScheduleTotals(const GenerationEngine& g) { return g.CLSScheduleDocument.Totals; }
const TotalHolder& EstimateTotals(const GenerationEngine& g) { return g.EstimateDocument.Totals; }

}  // namespace

// The table is built on the first call and shared by all later ones, so references to its rows
// stay valid. A null totals function marks a kind that has no totals to show, and a null shortcut
// one without a key. Values are given by position, so a new row must follow the field order of
// PreviewKindRow.
const std::vector<PreviewKindRow>& PreviewKinds() {
  using K = PreviewKind;
  static const std::vector<PreviewKindRow> rows = {
      {K::PrecedentHB, "mnuPreviewPrecedentHB", "Precedent H", nullptr, false, "Generating Precedent H Summary",
       "Precedent HB", nullptr, false, DrawPrecedentHB},
      {K::FrontSheet, "mnuPreviewFrontSheet", "Front Sheet", "Ctrl+F", false, "Generating Front Sheet Preview",
       "Front Sheet", nullptr, true, DrawFrontSheet},
      {K::CLSScheduleFrontSheet, "mnuPreviewCLSScheduleFrontSheet", "CLS Schedule Front Sheet", nullptr, false,
       "Generating CLS Schedule Front Sheet Preview", "CLS Schedule Front Sheet", nullptr, true,
       DrawCLSScheduleFrontSheet},
      // The back sheet stays as drawn: the refresh passes it by.
      {K::BackSheet, "mnuPreviewBackSheet", "Back Sheet", nullptr, false, "Generating Back Sheet Preview",
       "Back Sheet", nullptr, false, DrawBackSheet},
      {K::Bill, "mnuPreviewBill", "Bill", "Ctrl+B", true, "Generating Bill Preview", "Bill", BillTotals, true,
       DrawBill},
      {K::CLSSchedule, "mnuPreviewCLSSchedule", "CLS Schedule", "Ctrl+C", false, "Generating CLS Schedule Preview",
       "CLS Schedule", CLSScheduleTotals, true, DrawCLSSchedule},
      {K::Estimate, "mnuPreviewEstimate", "Estimate", "Ctrl+E", false, "Generating Estimate Preview", "Estimate",
       EstimateTotals, true, DrawEstimate},
      {K::Schedules, "mnuPreviewSchedules", "Schedules", "Ctrl+H", true, "Generating Schedules Preview",
       "Schedules", nullptr, true, DrawSchedules},
      {K::Certificates, "mnuPreviewCertificates", "Certificates", "Ctrl+T", false,
       "Generating Certificates Preview", "Certificates", nullptr, true, DrawCertificates},
  };
  return rows;
}

// The pointer leads into the shared table and is not the caller's to delete. A kind without a row
// gives null, so the result needs a check before use.
const PreviewKindRow* FindPreviewKind(PreviewKind kind) {
  for (const PreviewKindRow& row : PreviewKinds())
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace qv
