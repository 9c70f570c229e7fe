#include "word/mdWordExportRun.h"

#include <optional>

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

}  // namespace

void ExportProgress(const WordExportSteps& steps, long i, long n) {
  SetProgress(i, n, "Exporting " + steps.name + " to Word", false);
}

WordExportResult RunWordExport(const WordExportSteps& steps) {
  const std::string& logName = steps.logName.empty() ? steps.name : steps.logName;
  WriteLog("Begin Word Export " + logName);
  WordExportResult placed;
  // The template is filled under a name of its own and becomes the
  // document only when whole: until then an earlier document stays as it
  // was, whatever stops the writing.
  std::optional<DocumentCopy> copy;
  const auto finish = [&] {
    if (copy) DiscardDocumentCopy(*copy);  // not put in place
    ResetProgress();
    WriteLog("End Word Export " + logName);
  };
  try {
    if (steps.makeList) steps.makeList();
    bool go = !steps.ready || steps.ready();
    if (go && !steps.templateName.empty()) {
      copy = CopyTemplate(steps.templateName, DocumentExportName(steps.title, false), steps.exportPath);
      go = copy.has_value();
    }
    if (go) {
      clsMSWord word(steps.fontName, steps.fontSize);
      // The copy is read and saved through the copy or its folder held
      // open, never by its path: whenever its folder goes, the copy is
      // still reached.
      if (copy)
        word.OpenDocument(DocumentCopyFile(*copy), copy->documentPath);
      else
        word.OpenDocument(std::string());
      if (steps.onePiece) ExportProgress(steps, 1, 1);
      if (steps.write) steps.write(word);
      // An export folder gone while the document was written: it is saved
      // on the desktop instead, like the documents copied after it (and
      // should the folder go while it is saved, it follows the folder when
      // it is put in place).
      const std::string documentPath = copy ? copy->documentPath : std::string();
      if (copy && !FollowTheExportFolder(*copy, false)) {
        copy.reset();  // removed, and the failure told
        word.Quit();
      } else {
        if (copy && copy->documentPath != documentPath) word.MoveDocument(copy->documentPath);
        const bool whole = word.SaveAndClose();
        word.Quit();
        if (whole && copy) {
          placed = PutDocumentInPlace(*copy);
          copy.reset();  // put in place, or removed
        }
      }
    }
  } catch (const std::overflow_error& error) {
    ReportTooLarge(steps, error);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return placed;
}

}  // namespace qv
