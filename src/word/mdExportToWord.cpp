#include "word/mdExportToWord.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "model/billtools/mdActivityLog.h"
#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdDesktopFolder.h"
#include "files/mdFileIO.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdWordAlreadyRunning.h"
#include "word/mdWordExportRun.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

#define QV_EXPORT_BOX(box, row, label, control, property)                      \
  ExportBoxRow {                                                                \
    ExportBox::box, row, label, control, [](const clsPROBill& b) { return b.property(); }, \
        [](clsPROBill& b, bool value) { b.property(value); }                    \
  }

const std::array<ExportBoxRow, kExportBoxCount> kBoxes = {
    QV_EXPORT_BOX(PrecedentH, 1, "Precedent H:", "chkPrecedentH", ExportPrecedentH),
    QV_EXPORT_BOX(PrecedentHB, 1, "Precedent HB:", "chkPrecedentHB", ExportPrecedentHB),
    QV_EXPORT_BOX(N252, 2, "N252:", "chkN252", ExportN252),
    QV_EXPORT_BOX(N258a, 2, "N258a:", "chkN258a", ExportN258A),
    QV_EXPORT_BOX(FrontSheet, 3, "Front Sheet:", "chkFrontSheet", ExportFrontSheet),
    QV_EXPORT_BOX(CLSScheduleFrontSheet, 3, "CLS Schedule Front Sheet:", "chkCLSScheduleFrontSheet",
                  ExportCLSScheduleFrontSheet),
    QV_EXPORT_BOX(BackSheet, 3, "Back Sheet:", "chkBackSheet", ExportBackSheet),
    QV_EXPORT_BOX(Bill, 4, "Bill:", "chkBill", ExportBill),
    QV_EXPORT_BOX(CLSSchedule, 4, "CLS Schedule:", "chkCLSSchedule", ExportCLSSchedule),
    QV_EXPORT_BOX(Estimate, 4, "Estimate:", "chkEstimate", ExportEstimate),
    QV_EXPORT_BOX(Schedules, 5, "Schedules:", "chkSchedules", ExportSchedules),
    QV_EXPORT_BOX(Certificates, 5, "Certificates:", "chkCertificates", ExportCertificates),
    QV_EXPORT_BOX(ListOfParties, 6, "List of Parties:", "chkListOfParties", ExportListOfParties),
    QV_EXPORT_BOX(Notes, 6, "Bill Notes:", "chkNotes", ExportBillNotes),
    QV_EXPORT_BOX(ActivityLog, 6, "Activity Log:", "chkActivityLog", ExportActivityLog),
    QV_EXPORT_BOX(ListOfDibs, 7, "List of Dibs:", "chkListOfDisbursements", ExportListOfDibs),
    QV_EXPORT_BOX(BasedOnBill, 7, "Based on Bill:", "chkListOfDisbursementsBasedOnBill", ExportBasedOnBill),
    QV_EXPORT_BOX(BasedOnEstimate, 7, "Based on Estimate:", "chkListOfDisbursementsBasedOnEstimate",
                  ExportBasedOnEstimate),
    QV_EXPORT_BOX(ListOfReplacements, 8, "List of Replacements:", "chkListOfReplacements",
                  ExportListOfReplacements),
};
#undef QV_EXPORT_BOX

// One writer: its document's title, the box that runs it (with the basis
// box for the list of disbursements) and its activity-log entry.
struct WriterRow {
  WordWriterSlot slot;
  const char* title;
  ExportBox box;
  ExportBox basis;
  const char* activity;  // null: no entry
};

constexpr ExportBox kNoBasis = ExportBox::ListOfDibs;

// In the order the writers run.
constexpr WriterRow kWriters[] = {
    {WordWriterSlot::PrecedentH, "Precedent H", ExportBox::PrecedentH, kNoBasis, nullptr},
    {WordWriterSlot::PrecedentHB, "Precedent HB", ExportBox::PrecedentHB, kNoBasis, nullptr},
    {WordWriterSlot::FrontSheet, "Front Sheet", ExportBox::FrontSheet, kNoBasis, "Front Sheet Exported to Word"},
    {WordWriterSlot::CLSScheduleFrontSheet, "CLS Schedule Front Sheet", ExportBox::CLSScheduleFrontSheet, kNoBasis,
     "CLS Schedule Front Sheet Exported to Word"},
    {WordWriterSlot::BackSheet, "Back Sheet", ExportBox::BackSheet, kNoBasis, "Back Sheet Exported to Word"},
    {WordWriterSlot::N252, "N252", ExportBox::N252, kNoBasis, "N252 Exported to Word"},
    {WordWriterSlot::N258a, "N258a", ExportBox::N258a, kNoBasis, "N258a Exported to Word"},
    {WordWriterSlot::Bill, "Bill", ExportBox::Bill, kNoBasis, "Bill Exported to Word"},
    {WordWriterSlot::CLSSchedule, "CLS Schedule", ExportBox::CLSSchedule, kNoBasis, "CLS Schedule Exported to Word"},
    {WordWriterSlot::Estimate, "Estimate", ExportBox::Estimate, kNoBasis, "Estimate Exported to Word"},
    {WordWriterSlot::Schedules, "Schedules", ExportBox::Schedules, kNoBasis, "Schedules Exported to Word"},
    {WordWriterSlot::Certificates, "Certificates", ExportBox::Certificates, kNoBasis,
     "Certificates Exported to Word"},
    {WordWriterSlot::ListOfParties, "List of Parties", ExportBox::ListOfParties, kNoBasis,
     "List of Parties Exported to Word"},
    {WordWriterSlot::Notes, "Notes", ExportBox::Notes, kNoBasis, "Notes Exported to Word"},
    {WordWriterSlot::ActivityLog, "Activity Log", ExportBox::ActivityLog, kNoBasis, "Activity Log Exported to Word"},
    {WordWriterSlot::DisbursementsOnBill, "List of Disbursements", ExportBox::ListOfDibs, ExportBox::BasedOnBill,
     "List of Disbursements Exported to Word"},
    {WordWriterSlot::DisbursementsOnEstimate, "List of Disbursements", ExportBox::ListOfDibs,
     ExportBox::BasedOnEstimate, "List of Disbursements Exported to Word"},
    {WordWriterSlot::ListOfReplacements, "List of Replacements", ExportBox::ListOfReplacements, kNoBasis,
     "List of Replacements Exported to Word"},
};
static_assert(std::size(kWriters) == kWordWriterCount);

// The overwrite question's order of documents, with their boxes.
constexpr std::pair<const char*, ExportBox> kOverwriteOrder[] = {
    {"Precedent H", ExportBox::PrecedentH},
    {"Precedent HB", ExportBox::PrecedentHB},
    {"N252", ExportBox::N252},
    {"N258a", ExportBox::N258a},
    {"Front Sheet", ExportBox::FrontSheet},
    {"Bill", ExportBox::Bill},
    {"CLS Schedule Front Sheet", ExportBox::CLSScheduleFrontSheet},
    {"CLS Schedule", ExportBox::CLSSchedule},
    {"Estimate", ExportBox::Estimate},
    {"Schedules", ExportBox::Schedules},
    {"Certificates", ExportBox::Certificates},
    {"Back Sheet", ExportBox::BackSheet},
    {"List of Parties", ExportBox::ListOfParties},
    {"Notes", ExportBox::Notes},
    {"Activity Log", ExportBox::ActivityLog},
    {"List of Disbursements", ExportBox::ListOfDibs},
    {"List of Replacements", ExportBox::ListOfReplacements},
};

// The activity log's order of entries (the writers' order, with the sheets
// and court forms first).
constexpr WordWriterSlot kActivityOrder[] = {
    WordWriterSlot::FrontSheet,    WordWriterSlot::CLSScheduleFrontSheet,
    WordWriterSlot::BackSheet,     WordWriterSlot::N252,
    WordWriterSlot::N258a,         WordWriterSlot::Bill,
    WordWriterSlot::CLSSchedule,   WordWriterSlot::Estimate,
    WordWriterSlot::Schedules,     WordWriterSlot::Certificates,
    WordWriterSlot::ListOfParties, WordWriterSlot::Notes,
    WordWriterSlot::ActivityLog,   WordWriterSlot::DisbursementsOnBill,
    WordWriterSlot::DisbursementsOnEstimate, WordWriterSlot::ListOfReplacements,
};

const WriterRow& Writer(WordWriterSlot slot) { return kWriters[static_cast<std::size_t>(slot)]; }

bool Runs(const WriterRow& row, const ExportTicks& ticks) {
  if (!Ticked(ticks, row.box)) return false;
  return row.basis == kNoBasis || Ticked(ticks, row.basis);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(fs::path(path), error);
}

// Whether the export would replace what stands at a document's path: the
// document is renamed over the name itself, so a link there is replaced
// whatever it points to (or whether it points to anything), and a folder
// there is refused and kept, as is what the folder lets only another user
// remove.
bool Replaced(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return fs::exists(status) && !fs::is_directory(status) && !DocumentNameRefused(path.string());
}

std::string Lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

// A document written to the desktop instead; with the document it was
// given a name of its own beside, when there was one.
std::string DesktopLine(const PlacedDocument& document) {
  if (document.alreadyThereLeftAlone.empty()) return document.path;
  return document.path + " (" + fs::path(document.alreadyThereLeftAlone).filename().string() +
         ", already on the desktop, is left as it was)";
}

// A document that went with the export folder (at folder), moved away as
// the document was renamed into it: where it is now, where that can be
// told, and what stands at the folder's path now.
std::string WentWithTheFolderLine(const PlacedDocument& document, const std::string& folder) {
  const PlacedDocument::FolderMovedAway& went = *document.wentWithTheFolder;
  std::string line = went.folderNow.empty() ? fs::path(document.path).filename().string() +
                                                  " (where the folder went cannot be told; "
                                            : document.path + " (";
  line += went.atTheOldPath.empty() ? "what stands at " + folder + " now cannot be told)"
                                    : went.atTheOldPath + " stands at " + folder + " now)";
  return line;
}

// The closing message: whether every document was written, naming those
// that were not; and when the export folder went during the run, that it
// went and where each document went: to the desktop instead, by its path,
// nowhere, where the desktop refused it too (by its path there and why),
// with the folder, where it was moved away as the document was renamed
// into it (by the path it has there, and what stands at the folder's path
// now), or into the folder.
std::string ClosingText(const ExportToWordRun& run, const ExportToWordOutcome& outcome,
                        const std::vector<PlacedDocument>& inFolder,
                        const std::vector<DocumentNotOnDesktop>& notOnDesktop) {
  std::vector<std::string> failed;
  for (const std::string& title : outcome.failed) failed.push_back(DocumentExportName(title, true));
  std::string text = failed.empty() ? "Exporting is complete."
                                    : "Exporting has finished, but the following document(s) could not be "
                                      "written:\r\n\r\n" +
                                          Lines(failed);
  std::vector<std::string> desktop, refused, wentWithIt, folder;
  for (const PlacedDocument& document : outcome.onDesktopInstead) desktop.push_back(DesktopLine(document));
  for (const DocumentNotOnDesktop& document : notOnDesktop) refused.push_back(document.path + ": " + document.reason);
  for (const PlacedDocument& document : inFolder) {
    if (document.wentWithTheFolder) wentWithIt.push_back(WentWithTheFolderLine(document, run.folder));
    else folder.push_back(fs::path(document.path).filename().string());
  }
  if (desktop.empty() && refused.empty() && wentWithIt.empty()) return text;
  text += failed.empty() ? "\r\n\r\n" : "\r\n";
  text += "The export folder could no longer be found while exporting:\r\n\r\n" + run.folder + "\r\n";
  if (!desktop.empty())
    text += "\r\nThe following document(s) were written to the desktop instead:\r\n\r\n" + Lines(desktop);
  if (!refused.empty())
    text += "\r\nThe following document(s) could not be written to the desktop either:\r\n\r\n" + Lines(refused);
  if (!wentWithIt.empty())
    text += "\r\nThe following document(s) were written into the export folder as it was moved away, and went "
            "with it:\r\n\r\n" +
            Lines(wentWithIt);
  if (!folder.empty())
    text += "\r\nThe following document(s) were written to the export folder:\r\n\r\n" + Lines(folder);
  return text;
}

// The documents about to be written that an office program holds open.
std::vector<std::string> OpenDocuments(const ExportToWordRun& run) {
  std::vector<std::string> open;
  for (const auto& [title, box] : kOverwriteOrder) {
    if (!Ticked(run.ticks, box)) continue;
    const std::string name = DocumentExportName(title, true);
    if (WordAlreadyRunning(run.folder, {name})) open.push_back(name);
  }
  return open;
}

}  // namespace

const std::array<ExportBoxRow, kExportBoxCount>& ExportBoxes() { return kBoxes; }

ExportTicks BillExportTicks(const clsPROBill& bill) {
  ExportTicks ticks{};
  for (const ExportBoxRow& row : kBoxes) ticks[static_cast<std::size_t>(row.box)] = row.get(bill);
  return ticks;
}

void WriteExportTicks(clsPROBill& bill, const ExportTicks& ticks) {
  for (const ExportBoxRow& row : kBoxes) row.set(bill, ticks[static_cast<std::size_t>(row.box)]);
}

const char* WriterDocumentTitle(WordWriterSlot slot) { return Writer(slot).title; }

bool ExportBoxAvailable(const WordWriters& writers, ExportBox box) {
  if (box == ExportBox::BasedOnBill || box == ExportBox::BasedOnEstimate) box = ExportBox::ListOfDibs;
  bool any = false;
  for (const WriterRow& row : kWriters) {
    if (row.box != box) continue;
    any = true;
    if (!writers[static_cast<std::size_t>(row.slot)]) return false;
  }
  return any;
}

std::string NormaliseExportFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!IsFolder(folder)) folder = DesktopFolder();
  return folder;
}

ExportToWordOutcome RunExportToWord(const ExportToWordRun& run) {
  ExportToWordOutcome outcome;
  // Documents open in another program may not be replaced.
  if (const std::vector<std::string> open = OpenDocuments(run); !open.empty()) {
    const std::string text = "The following document(s) are open in another program:\r\n\r\n" + Lines(open) +
                             "\r\nThey should be closed before exporting, since an open document may not be "
                             "replaced.\r\n\r\nClick OK to continue.";
    if (ShowCustomMessage(text, "Word Instances", MessageButtons::OKCancel, MessageCategory::Notice) ==
        MessageResult::Cancel)
      return outcome;
  }
  if (!IsFolder(run.folder)) {
    ShowCustomMessage("The selected Export Path does not exist. Please select a valid folder and try again.",
                      "Export Path", MessageButtons::OK, MessageCategory::Error);
    return outcome;
  }
  if (Ticked(run.ticks, ExportBox::ListOfDibs) && !Ticked(run.ticks, ExportBox::BasedOnBill) &&
      !Ticked(run.ticks, ExportBox::BasedOnEstimate)) {
    ShowCustomMessage(
        "Please select either 'Based on Bill' or 'Based on Estimate' in the List of Disbursements section",
        "List of Disbursements", MessageButtons::OK, MessageCategory::Error);
    return outcome;
  }
  std::vector<std::string> overwritten;
  for (const auto& [title, box] : kOverwriteOrder) {
    const std::string name = DocumentExportName(title, true);
    if (Ticked(run.ticks, box) && Replaced(fs::path(run.folder) / name)) overwritten.push_back(name);
  }
  if (!overwritten.empty() &&
      ShowCustomMessage("The following file(s) will be overwritten:\r\n\r\n" + Lines(overwritten), "Overwrite?",
                        MessageButtons::OKCancel, MessageCategory::Question) == MessageResult::Cancel)
    return outcome;

  outcome.ran = true;
  // What an export ended before its time left behind goes first, in the
  // folder and on the desktop, where documents go when the folder does.
  RemoveLeftDocumentCopies(run.folder);
  if (const std::string desktop = DesktopFolder(); desktop != run.folder) RemoveLeftDocumentCopies(desktop);
  // A desktop that refuses the documents when the folder goes is told of
  // once, in the closing message, not document by document.
  DesktopFailuresNoted notOnDesktop;
  // The writers read the folder and the template choice from the bill.
  run.bill->ExportPath(run.folder);
  run.bill->UseLinedTemplates(run.useLinedTemplates);
  if (run.setEnabled) run.setEnabled(false);
  std::array<bool, kWordWriterCount> written{};
  std::vector<PlacedDocument> inFolder;
  for (const WriterRow& row : kWriters) {
    if (!Runs(row, run.ticks)) continue;
    const WordWriter& writer = run.writers[static_cast<std::size_t>(row.slot)];
    WordExportResult placed;
    try {
      if (writer && run.engine) placed = writer(*run.engine, run.bill);
    } catch (const std::exception& error) {
      WriteLog(std::string("Word Export failed: ") + row.title + ": " + error.what());
      ResetProgress();
    } catch (...) {
      WriteLog(std::string("Word Export failed: ") + row.title);
      ResetProgress();
    }
    written[static_cast<std::size_t>(row.slot)] = placed.has_value();
    (placed ? outcome.written : outcome.failed).push_back(row.title);
    // The folder is looked for anew at each document's copy: a folder gone
    // since sends the document to the desktop.
    if (placed) (placed->onDesktopInstead ? outcome.onDesktopInstead : inFolder).push_back(std::move(*placed));
  }
  for (WordWriterSlot slot : kActivityOrder) {
    const WriterRow& row = Writer(slot);
    if (written[static_cast<std::size_t>(slot)] && row.activity) AddActivityLogEntry(*run.bill, row.activity);
  }
  if (run.setEnabled) run.setEnabled(true);
  ShowCustomMessage(ClosingText(run, outcome, inFolder, notOnDesktop.Documents()), "Export Complete",
                    MessageButtons::OK, outcome.failed.empty() ? MessageCategory::Notice : MessageCategory::Error);
  return outcome;
}

}  // namespace qv
