#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

class clsPROBill;
class clsPROPreviewJumpLinks;
class GenerationEngine;
class PreviewGrid;
struct TotalHolder;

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

/// What a preview is drawn from and into.
struct PreviewDrawing {
  PreviewGrid& grid;
  const clsPROBill& bill;
  GenerationEngine& engine;
  clsPROPreviewJumpLinks& links;
  /// The same bill, as generation takes it.
  const std::shared_ptr<clsPROBill>& billPtr;
  /// Cleared by a drawer whose generation stopped (it has told the user
  /// why): nothing is drawn and the footer shows no amounts.
  bool generated = true;
};

/// One kind of preview: its Preview menu item, the texts it shows and logs,
/// its footer and how it is drawn. The rows are in the menu's order.
struct PreviewKindRow {
  PreviewKind kind;
  /// The menu item's control name, caption and shortcut (none when null).
  const char* menuName;
  const char* caption;
  const char* shortcut;
  /// Whether a separator comes before the item in the menu.
  bool startsGroup;
  /// The status text shown while it is made, and its name in the log.
  const char* statusText;
  const char* logName;
  /// The totals its footer shows ("<caption> - PC: … | Total: …"); none for
  /// a footer of "Previewing <caption>".
  const TotalHolder& (*footerTotals)(const GenerationEngine&);
  /// Whether the automatic refresh redraws it.
  bool refreshes;
  /// Generates and draws it for a bill; none for a document drawn by another
  /// part of the program, which plugs its drawing in (the Precedent H summary).
  void (*draw)(PreviewDrawing&);
};

/// Every kind of preview, in the Preview menu's order.
const std::vector<PreviewKindRow>& PreviewKinds();

/// The row of a kind; null for None and for a number that names no kind.
const PreviewKindRow* FindPreviewKind(PreviewKind kind);

}  // namespace qv
