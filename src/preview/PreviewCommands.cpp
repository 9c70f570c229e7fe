#include "preview/PreviewCommands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "generate/mdReportValueTooLarge.h"
#include "model/entities/clsPROBill.h"
#include "preview/PreviewGrid.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {

PreviewCommands::PreviewCommands(PreviewGrid& grid, GenerationEngine& engine, IPreviewHost& host)
    : grid_(grid), engine_(engine), host_(host), links_(std::make_unique<clsPROPreviewJumpLinks>()) {}

std::string PreviewCommands::TotalsLine(const std::string& prefix, const TotalHolder& t) {
  return prefix + "PC: " + t.ProfitCosts.ToCurrency(2) + " | CF: " + t.CounselsFees.ToCurrency(2) +
         " | D: " + t.Disbursements.ToCurrency(2) + " | Total: " + t.Total.ToCurrency(2);
}

std::string PreviewCommands::FooterText(const PreviewKindRow& row) const {
  if (row.footerTotals) return TotalsLine(std::string(row.caption) + " - ", row.footerTotals(engine_));
  return std::string("Previewing ") + row.caption;
}

bool PreviewCommands::CanDraw(PreviewKind kind) const {
  const PreviewKindRow* row = FindPreviewKind(kind);
  return row && (row->draw || PrecedentHB.draw);
}

void PreviewCommands::Run(PreviewKind kind) {
  const PreviewKindRow* row = FindPreviewKind(kind);
  if (!row) return;
  const std::string name = row->logName;
  WriteLog("Begin Preview " + name);
  host_.ShowPreviewStatus(row->statusText);
  host_.SetWindowEnabled(false);
  links_ = std::make_unique<clsPROPreviewJumpLinks>();

  bool drawn = false;
  // The generation stopped and has said why: nothing more to tell.
  bool told = false;
  bool tooLarge = false;
  std::string outOfRangeEntry;
  std::string failure;
  try {
    drawn = Draw(*row);
    if (!drawn) {
      told = true;
      failure = "the generation stopped";
      // No rows of an earlier document stand for the one that failed.
      grid_.Redraw(false);
      grid_.Clear(true);
    }
  } catch (const std::overflow_error& e) {
    // A value of the bill beyond what the program holds: reported as the
    // generation reports it, never drawn as 0.
    tooLarge = true;
    outOfRangeEntry = EntryNamedBy(e);
    failure = e.what();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }

  if (drawn) {
    host_.SetAdditionalInfo(FooterText(*row));
  } else {
    // Whatever failed, the window comes back usable: the grid painting
    // again, the progress bar at rest, no links into rows not drawn and no
    // amounts in the footer, which would read as the bill's.
    links_ = std::make_unique<clsPROPreviewJumpLinks>();
    grid_.Redraw(true);
    ResetProgress();
    host_.SetAdditionalInfo("");
  }
  host_.SetWindowEnabled(true);
  host_.HidePreviewStatus();
  if (!drawn) {
    WriteLog("Preview " + name + " failed: " + failure);
    if (told) {
      // The generation's own message has been shown.
    } else if (!outOfRangeEntry.empty())
      ReportValueTooLarge(outOfRangeEntry);
    else if (tooLarge)
      ReportValueTooLarge();
    else
      ShowCustomMessage("The " + name + " preview could not be drawn.", "Preview Error", MessageButtons::OK,
                        MessageCategory::Error);
  }
  WriteLog("End Preview " + name);
}

bool PreviewCommands::Draw(const PreviewKindRow& row) {
  const std::shared_ptr<clsPROBill> bill = host_.PreviewBill();
  // A drawing plugged in for the Precedent H summary takes the place of
  // the row's own.
  const bool plugged = row.kind == PreviewKind::PrecedentHB && (PrecedentHB.generate || PrecedentHB.draw);
  if (!row.draw || plugged) {
    if (PrecedentHB.generate) PrecedentHB.generate();
    if (PrecedentHB.init) PrecedentHB.init(grid_);
    if (PrecedentHB.draw) PrecedentHB.draw(grid_);
    if (PrecedentHB.deInit) PrecedentHB.deInit(grid_);
    return true;
  }
  if (!bill) {
    // No bill open: an empty pane.
    grid_.Redraw(false);
    grid_.Clear(true);
    grid_.Redraw(true);
    return true;
  }
  PreviewDrawing drawing{grid_, *bill, engine_, *links_, bill};
  row.draw(drawing);
  return drawing.generated;
}

void PreviewCommands::RefreshPreview(PreviewKind onScreen) {
  const auto& prefs = PreferencesDatabase();
  if (!prefs || !prefs->AutoRefreshPreview()) return;
  const PreviewKindRow* row = FindPreviewKind(onScreen);
  if (!row || !row->refreshes) return;
  const auto [first, last] = host_.RowsInView();
  Run(onScreen);
  for (long r : {last, first})
    if (r > 0 && r <= grid_.Rows()) host_.MakeRowVisible(r);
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
