#include "word/mdWordExportRun.h"

#include <filesystem>
#include <system_error>

#include "generate/mdReportValueTooLarge.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {

namespace {

void ReportTooLarge(const WordExportSteps& steps, const std::overflow_error& error) {
  if (steps.reportTooLarge)
    steps.reportTooLarge(error);
  else
    ReportValueTooLarge(error);
}

// A document that the bill could not give leaves none under its name: an
// unfinished copy, or one of an earlier export, could be taken for it.
void RemoveDocument(const WordExportSteps& steps) {
  std::error_code ignored;
  std::filesystem::remove(
      std::filesystem::path(ExportFolder(steps.exportPath)) / DocumentExportName(steps.title, true), ignored);
}

}  // namespace

void ExportProgress(const WordExportSteps& steps, long i, long n) {
  SetProgress(i, n, "Exporting " + steps.name + " to Word", false);
}

bool RunWordExport(const WordExportSteps& steps) {
  const std::string& logName = steps.logName.empty() ? steps.name : steps.logName;
  WriteLog("Begin Word Export " + logName);
  bool whole = false;
  const auto finish = [&] {
    ResetProgress();
    WriteLog("End Word Export " + logName);
  };
  try {
    if (steps.makeList) steps.makeList();
    bool go = !steps.ready || steps.ready();
    if (!go) RemoveDocument(steps);
    std::string path;
    if (go && !steps.templateName.empty()) {
      path = CopyTemplate(steps.templateName, DocumentExportName(steps.title, false), steps.exportPath);
      go = !path.empty();
    }
    if (go) {
      clsMSWord word(steps.fontName, steps.fontSize);
      word.OpenDocument(path);
      if (steps.onePiece) ExportProgress(steps, 1, 1);
      if (steps.write) steps.write(word);
      whole = word.SaveAndClose();
      word.Quit();
    }
  } catch (const std::overflow_error& error) {
    RemoveDocument(steps);
    ReportTooLarge(steps, error);
    whole = false;
  } catch (...) {
    RemoveDocument(steps);
    finish();
    throw;
  }
  finish();
  return whole;
}

}  // namespace qv
