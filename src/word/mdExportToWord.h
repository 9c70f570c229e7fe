#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "word/PlacedDocument.h"

namespace qv {

class clsPROBill;
class GenerationEngine;

/// The boxes of the Export to Word dialog, in the order of its layout (and
/// of Close writing them into the bill).
enum class ExportBox : std::size_t {
  PrecedentH,
  PrecedentHB,
  N252,
  N258a,
  FrontSheet,
  CLSScheduleFrontSheet,
  BackSheet,
  Bill,
  CLSSchedule,
  Estimate,
  Schedules,
  Certificates,
  ListOfParties,
  Notes,
  ActivityLog,
  ListOfDibs,
  BasedOnBill,
  BasedOnEstimate,
  ListOfReplacements,
};
inline constexpr std::size_t kExportBoxCount = 19;

/// One box: its layout row (1 to 8), label, control name and the bill's
/// tick behind it.
struct ExportBoxRow {
  ExportBox box;
  int row;
  const char* label;
  const char* control;
  bool (*get)(const clsPROBill&);
  void (*set)(clsPROBill&, bool);
};
const std::array<ExportBoxRow, kExportBoxCount>& ExportBoxes();

/// The ticks of the boxes, indexed by ExportBox.
using ExportTicks = std::array<bool, kExportBoxCount>;
inline bool Ticked(const ExportTicks& ticks, ExportBox box) { return ticks[static_cast<std::size_t>(box)]; }

/// The ticks as the bill holds them.
ExportTicks BillExportTicks(const clsPROBill& bill);
/// Writes every tick into the bill in the boxes' order.
void WriteExportTicks(clsPROBill& bill, const ExportTicks& ticks);

/// The writers of the export, in the order they run.
enum class WordWriterSlot : std::size_t {
  PrecedentH,
  PrecedentHB,
  FrontSheet,
  CLSScheduleFrontSheet,
  BackSheet,
  N252,
  N258a,
  Bill,
  CLSSchedule,
  Estimate,
  Schedules,
  Certificates,
  ListOfParties,
  Notes,
  ActivityLog,
  DisbursementsOnBill,
  DisbursementsOnEstimate,
  ListOfReplacements,
};
inline constexpr std::size_t kWordWriterCount = 18;

/// A writer writes one document of the bill and answers where it put it,
/// when it was written whole (a failure it has reported itself).
using WordWriter = std::function<WordExportResult(GenerationEngine&, const std::shared_ptr<clsPROBill>&)>;
using WordWriters = std::array<WordWriter, kWordWriterCount>;

/// The document title (DocumentExportName's key) a writer writes.
const char* WriterDocumentTitle(WordWriterSlot slot);

/// True when every writer behind the box exists; a box without its writer
/// is offered disabled. The two basis boxes follow "List of Dibs".
bool ExportBoxAvailable(const WordWriters& writers, ExportBox box);

/// How the export run talks to its dialog.
struct ExportToWordRun {
  GenerationEngine* engine = nullptr;
  std::shared_ptr<clsPROBill> bill;
  /// The boxes as ticked in the dialog.
  ExportTicks ticks{};
  /// The folder shown in the dialog.
  std::string folder;
  /// The "Use Lined Templates:" tick as shown.
  bool useLinedTemplates = true;
  WordWriters writers;
  /// Disables (false) and enables (true) the dialog around the writers.
  std::function<void(bool)> setEnabled;
};

/// What one press of Export did.
struct ExportToWordOutcome {
  /// False when a check stopped the run before anything was written.
  bool ran = false;
  /// The titles of the documents written, in the writers' order.
  std::vector<std::string> written;
  /// The titles of the documents that failed, in the writers' order.
  std::vector<std::string> failed;
  /// The documents written to the desktop because the export folder could
  /// no longer be found when they were copied, in the writers' order.
  std::vector<PlacedDocument> onDesktopInstead;
};

/// Export: the checks (documents open elsewhere, the folder, the basis of
/// the list of disbursements, the overwrite question), then, once what
/// killed exports left in the folder and on the desktop is cleared, the
/// ticked writers in order with the dialog disabled, the activity-log
/// entries of the documents written and the closing message, which names
/// the documents not written and, when the folder went during the run,
/// says so once, naming it, with the paths of the documents written to the
/// desktop instead (with the document each was given a name of its own
/// beside), those the desktop refused too (and why), those that went with
/// the folder, moved away as each was renamed into it (where each is now,
/// where that can be told, and what stands at the folder's path), and
/// those written to the folder before it went; a desktop that refuses them
/// has no message of its own for each. The lined-templates choice and the
/// folder reach the bill before the writers run. A writer that throws
/// counts as failed; the run goes on and the dialog is always enabled
/// again.
ExportToWordOutcome RunExportToWord(const ExportToWordRun& run);

/// The export folder as the dialog keeps it: a trailing path separator
/// removed, and the desktop folder when no folder of that name exists.
std::string NormaliseExportFolder(std::string folder);

}  // namespace qv
