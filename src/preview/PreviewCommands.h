#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generate/GenerationEngine.h"
#include "preview/clsPROPreviewJumpLinks.h"

namespace qv {

class PreviewGrid;
class clsPROBill;

/// The kind of preview on screen (the main window's PreviewType).
enum class PreviewKind : std::int32_t {
  None = -1,
  PrecedentHB = 0,
  FrontSheet = 1,
  CLSScheduleFrontSheet = 2,
  BackSheet = 3,
  Bill = 4,
  CLSSchedule = 5,
  Estimate = 6,
  Schedules = 7,
  Certificates = 8,
};

/// What a preview command asks of the main window.
class IPreviewHost {
 public:
  virtual ~IPreviewHost() = default;
  /// Hides the grid behind a status text and repaints at once.
  virtual void ShowPreviewStatus(const std::string& text) = 0;
  /// Shows the grid again.
  virtual void HidePreviewStatus() = 0;
  virtual void SetWindowEnabled(bool enabled) = 0;
  /// The footer's additional information.
  virtual void SetAdditionalInfo(const std::string& text) = 0;
  /// Scrolls the grid so that the row (column 1) is in view.
  virtual void MakeRowVisible(long row) = 0;
  /// The first and last rows in view (0 when none).
  virtual std::pair<long, long> RowsInView() const = 0;
  /// The bill the previews are drawn from; none when no bill is open.
  virtual std::shared_ptr<clsPROBill> PreviewBill() const = 0;
};

/// The Preview menu's commands: each generates its document when it has
/// one, draws it into the grid, sets the footer text and logs around its
/// work. Also the automatic refresh and the Jump To menu.
class PreviewCommands {
 public:
  /// A document drawn by another part of the program (the Precedent H
  /// summary): generation, set-up, drawing and finishing.
  struct ExternalPreview {
    std::function<void()> generate;
    std::function<void(PreviewGrid&)> init;
    std::function<void(PreviewGrid&)> draw;
    std::function<void(PreviewGrid&)> deInit;
  };

  PreviewCommands(PreviewGrid& grid, GenerationEngine& engine, IPreviewHost& host);

  /// Runs the command of a kind (nothing for None).
  void Run(PreviewKind kind);
  /// Re-runs the preview on screen when the preferences ask for it, keeping
  /// the rows in view; the Precedent H summary and the back sheet stay.
  void RefreshPreview();

  PreviewKind PreviewType() const { return type_; }
  const clsPROPreviewJumpLinks& PreviewJumpLinks() const { return *links_; }
  /// The captions of the Jump To menu: the links' titles in order, or the
  /// one disabled "No items available" when there are none (empty list).
  std::vector<std::string> JumpToCaptions() const;
  /// Scrolls to the link at a position from 1.
  void JumpTo(long index);

  /// The footer's totals line of a document ("Bill - PC: £… | CF: £… | D: £… | Total: £…").
  static std::string TotalsLine(const std::string& prefix, const TotalHolder& totals);

  ExternalPreview PrecedentHB;

  /// The log name of each kind ("Bill", "Front Sheet", ...).
  static const char* LogName(PreviewKind kind);

 private:
  void Draw(PreviewKind kind);
  std::string FooterText(PreviewKind kind) const;

  PreviewGrid& grid_;
  GenerationEngine& engine_;
  IPreviewHost& host_;
  PreviewKind type_ = PreviewKind::None;
  std::unique_ptr<clsPROPreviewJumpLinks> links_;
};

}  // namespace qv
