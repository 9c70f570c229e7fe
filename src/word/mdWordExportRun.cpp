#include "word/mdWordExportRun.h"

#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {

void ExportProgress(const WordExportSteps& steps, long i, long n) {
  SetProgress(i, n, "Exporting " + steps.name + " to Word", false);
}

bool RunWordExport(const WordExportSteps& steps) {
  const std::string& logName = steps.logName.empty() ? steps.name : steps.logName;
  WriteLog("Begin Word Export " + logName);
  if (steps.makeList) steps.makeList();
  bool whole = false;
  std::string path;
  bool go = !steps.ready || steps.ready();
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
  ResetProgress();
  WriteLog("End Word Export " + logName);
  return whole;
}

}  // namespace qv
