#include "preview/PreviewCommands.h"

#include <algorithm>
#include <exception>

#include "generate/GenerationBill.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/clsPROBill.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewCertificates.h"
#include "preview/mdExportPreviewSchedules.h"
#include "preview/mdExportPreviewSheets.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {

namespace {

const char* StatusText(PreviewKind kind) {
  switch (kind) {
    case PreviewKind::PrecedentHB: return "Generating Precedent H Summary";
    case PreviewKind::FrontSheet: return "Generating Front Sheet Preview";
    case PreviewKind::CLSScheduleFrontSheet: return "Generating CLS Schedule Front Sheet Preview";
    case PreviewKind::BackSheet: return "Generating Back Sheet Preview";
    case PreviewKind::Bill: return "Generating Bill Preview";
    case PreviewKind::CLSSchedule: return "Generating CLS Schedule Preview";
    case PreviewKind::Estimate: return "Generating Estimate Preview";
    case PreviewKind::Schedules: return "Generating Schedules Preview";
    case PreviewKind::Certificates: return "Generating Certificates Preview";
    case PreviewKind::None: break;
  }
  return "";
}

}  // namespace

const char* PreviewCommands::LogName(PreviewKind kind) {
  switch (kind) {
    case PreviewKind::PrecedentHB: return "Precedent HB";
    case PreviewKind::FrontSheet: return "Front Sheet";
    case PreviewKind::CLSScheduleFrontSheet: return "CLS Schedule Front Sheet";
    case PreviewKind::BackSheet: return "Back Sheet";
    case PreviewKind::Bill: return "Bill";
    case PreviewKind::CLSSchedule: return "CLS Schedule";
    case PreviewKind::Estimate: return "Estimate";
    case PreviewKind::Schedules: return "Schedules";
    case PreviewKind::Certificates: return "Certificates";
    case PreviewKind::None: break;
  }
  return "";
}

PreviewCommands::PreviewCommands(PreviewGrid& grid, GenerationEngine& engine, IPreviewHost& host)
    : grid_(grid), engine_(engine), host_(host), links_(std::make_unique<clsPROPreviewJumpLinks>()) {}

std::string PreviewCommands::TotalsLine(const std::string& prefix, const TotalHolder& t) {
  return prefix + "PC: " + t.ProfitCosts.ToCurrency(2) + " | CF: " + t.CounselsFees.ToCurrency(2) +
         " | D: " + t.Disbursements.ToCurrency(2) + " | Total: " + t.Total.ToCurrency(2);
}

std::string PreviewCommands::FooterText(PreviewKind kind) const {
  switch (kind) {
    case PreviewKind::PrecedentHB: return "Previewing Precedent H";
    case PreviewKind::FrontSheet: return "Previewing Front Sheet";
    case PreviewKind::CLSScheduleFrontSheet: return "Previewing CLS Schedule Front Sheet";
    case PreviewKind::BackSheet: return "Previewing Back Sheet";
    case PreviewKind::Bill: return TotalsLine("Bill - ", engine_.BillTotals);
    case PreviewKind::CLSSchedule: return TotalsLine("CLS Schedule - ", engine_.CLSScheduleTotals);
    case PreviewKind::Estimate: return TotalsLine("Estimate - ", engine_.EstimateTotals);
    case PreviewKind::Schedules: return "Previewing Schedules";
    case PreviewKind::Certificates: return "Previewing Certificates";
    case PreviewKind::None: break;
  }
  return "";
}

void PreviewCommands::Run(PreviewKind kind) {
  if (kind == PreviewKind::None) return;
  const std::string name = LogName(kind);
  WriteLog("Begin Preview " + name);
  host_.ShowPreviewStatus(StatusText(kind));
  type_ = kind;
  host_.SetWindowEnabled(false);
  links_ = std::make_unique<clsPROPreviewJumpLinks>();

  bool drawn = false;
  std::string failure;
  try {
    Draw(kind);
    drawn = true;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }

  if (drawn) {
    host_.SetAdditionalInfo(FooterText(kind));
  } else {
    // Whatever failed, the window comes back usable: the grid painting
    // again, the progress bar at rest and no links into rows not drawn.
    links_ = std::make_unique<clsPROPreviewJumpLinks>();
    grid_.Redraw(true);
    ResetProgress();
    host_.SetAdditionalInfo("");
  }
  host_.SetWindowEnabled(true);
  host_.HidePreviewStatus();
  if (!drawn) {
    WriteLog("Preview " + name + " failed: " + failure);
    ShowCustomMessage("The " + name + " preview could not be drawn.", "Preview Error", MessageButtons::OK,
                      MessageCategory::Error);
  }
  WriteLog("End Preview " + name);
}

void PreviewCommands::Draw(PreviewKind kind) {
  const std::shared_ptr<clsPROBill> bill = host_.PreviewBill();
  GenerationBill() = bill;
  if (kind == PreviewKind::PrecedentHB) {
    if (PrecedentHB.generate) PrecedentHB.generate();
    if (PrecedentHB.init) PrecedentHB.init(grid_);
    if (PrecedentHB.draw) PrecedentHB.draw(grid_);
    if (PrecedentHB.deInit) PrecedentHB.deInit(grid_);
    return;
  }
  if (!bill) {
    // No bill open: an empty pane.
    grid_.Redraw(false);
    grid_.Clear(true);
    grid_.Redraw(true);
    return;
  }
  switch (kind) {
    case PreviewKind::FrontSheet:
      InitCertificatesPreview(grid_);
      DrawFrontSheetPreview(grid_, *bill);
      DeInitFrontSheetPreview(grid_);
      break;
    case PreviewKind::CLSScheduleFrontSheet:
      InitCertificatesPreview(grid_);
      DrawCLSScheduleFrontSheetPreview(grid_, *bill);
      DeInitCLSScheduleFrontSheetPreview(grid_);
      break;
    case PreviewKind::BackSheet:
      InitBackSheetPreview(grid_);
      DrawBackSheetPreview(grid_, *bill);
      DeInitBackSheetPreview(grid_);
      break;
    case PreviewKind::Certificates:
      InitCertificatesPreview(grid_);
      DrawCertificatesPreview(grid_, *bill);
      DeInitCertificatesPreview(grid_);
      break;
    case PreviewKind::Schedules:
      GenerateBill(engine_);
      InitSchedulesPreview(grid_);
      DrawSchedulesPreview(grid_, *bill, engine_.ScheduleExportItems, *links_);
      DeInitSchedulesPreview(grid_);
      break;
    case PreviewKind::Bill:
    case PreviewKind::CLSSchedule:
    case PreviewKind::Estimate: {
      ExportDocument document = ExportDocument::Bill;
      const clsPROExportItemHolder* list = &engine_.BillExportItems;
      if (kind == PreviewKind::CLSSchedule) {
        document = ExportDocument::CLSSchedule;
        list = &engine_.CLSScheduleExportItems;
        GenerateCLSSchedule(engine_);
      } else if (kind == PreviewKind::Estimate) {
        document = ExportDocument::Estimate;
        list = &engine_.EstimateExportItems;
        GenerateEstimate(engine_);
      } else {
        GenerateBill(engine_);
      }
      MoneyPreviewDrawer drawer(grid_, *bill, document);
      drawer.Init();
      drawer.Draw(*list, *links_);
      drawer.DeInit();
      break;
    }
    case PreviewKind::PrecedentHB:
    case PreviewKind::None:
      break;
  }
}

void PreviewCommands::RefreshPreview() {
  const auto& prefs = PreferencesDatabase();
  if (!prefs || !prefs->AutoRefreshPreview()) return;
  switch (type_) {
    case PreviewKind::FrontSheet:
    case PreviewKind::CLSScheduleFrontSheet:
    case PreviewKind::Bill:
    case PreviewKind::CLSSchedule:
    case PreviewKind::Estimate:
    case PreviewKind::Schedules:
    case PreviewKind::Certificates:
      break;
    default:
      return;
  }
  const auto [first, last] = host_.RowsInView();
  Run(type_);
  for (long row : {last, first})
    if (row > 0 && row <= grid_.Rows()) host_.MakeRowVisible(row);
}

std::vector<std::string> PreviewCommands::JumpToCaptions() const {
  std::vector<std::string> captions;
  for (const auto& link : links_->LinksCollection()) captions.push_back(link.Text());
  return captions;
}

void PreviewCommands::JumpTo(long index) {
  long row = links_->RowFromIndex(index);
  if (row < 1) row = 1;
  if (grid_.Rows() < 1) return;
  row = std::min(row, grid_.Rows());
  host_.MakeRowVisible(row);
  host_.MakeRowVisible(std::min(row + 10, grid_.Rows()));
}

}  // namespace qv
