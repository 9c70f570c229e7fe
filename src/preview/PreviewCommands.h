#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generate/GenerationEngine.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdPreviewKinds.h"

namespace qv {

class PreviewGrid;
class clsPROBill;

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
/// work, as its row of PreviewKinds says. Also the automatic refresh and the
/// Jump To menu. Which preview is on screen is the caller's to keep: the
/// commands are told the kind each time.
class PreviewCommands {
 public:
  /// A drawing plugged in for the Precedent H summary in place of its own:
  /// generation, set-up, drawing and finishing.
  struct ExternalPreview {
    std::function<void()> generate;
    std::function<void(PreviewGrid&)> init;
    std::function<void(PreviewGrid&)> draw;
    std::function<void(PreviewGrid&)> deInit;
  };

  PreviewCommands(PreviewGrid& grid, GenerationEngine& engine, IPreviewHost& host);

  /// Runs the command of a kind (nothing for None).
  void Run(PreviewKind kind);
  /// Re-runs the preview on screen (of the kind given) when the preferences
  /// ask for it and its row refreshes, keeping the rows in view.
  void RefreshPreview(PreviewKind onScreen);
  /// Whether a kind can be drawn: it has a drawer, or its drawing is plugged in.
  bool CanDraw(PreviewKind kind) const;

  const clsPROPreviewJumpLinks& PreviewJumpLinks() const { return *links_; }
  /// The captions of the Jump To menu: the links' titles in order, or the
  /// one disabled "No items available" when there are none (empty list).
  std::vector<std::string> JumpToCaptions() const;
  /// Scrolls to the link at a position from 1.
  void JumpTo(long index);

  /// The footer's totals line of a document ("Bill - PC: £… | CF: £… | D: £… | Total: £…").
  static std::string TotalsLine(const std::string& prefix, const TotalHolder& totals);

  ExternalPreview PrecedentHB;

 private:
  /// Draws the kind; false when its generation stopped (having told the
  /// user why) and nothing was drawn.
  bool Draw(const PreviewKindRow& row);
  std::string FooterText(const PreviewKindRow& row) const;

  PreviewGrid& grid_;
  GenerationEngine& engine_;
  IPreviewHost& host_;
  std::unique_ptr<clsPROPreviewJumpLinks> links_;
};

}  // namespace qv
