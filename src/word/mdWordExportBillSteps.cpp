/*
 * Prepares the export of a document from a bill and runs it when its content comes from an export
 * list. The list and drawing callbacks are wrapped so that their failures are remembered across
 * the run, then used to decide whether the finished file may stay.
 */
#include "word/mdWordExportBillSteps.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "generate/mdReportValueTooLarge.h"
#include "model/entities/clsPROBill.h"
#include "model/values/ValueOutOfRange.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {

WordExportSteps BillWordExportSteps(const clsPROBill& bill, const std::string& name, const std::string& title,
                                    const std::string& templateName) {
  WordExportSteps steps;
  steps.name = name;
  steps.title = title;
  steps.templateName = templateName;
  steps.exportPath = bill.ExportPath();
  steps.fontName = "Times New Roman";
  steps.fontSize = 11;
  // Name and size fall back separately: an empty name with a size of 12 gives Times New Roman 12.
  if (const auto& prefs = PreferencesDatabase()) {
    if (!prefs->BillFontName().empty()) steps.fontName = prefs->BillFontName();
    if (prefs->BillFontSize() > 0) steps.fontSize = prefs->BillFontSize();
  }
  return steps;
}

bool RunBillListExport(WordExportSteps steps, const std::function<bool()>& makeList,
                       const std::function<void(clsMSWord&)>& draw) {
  // The callbacks below set these flags by reference; they are read once the run has returned.
  bool made = false, failed = false, opened = false;
  steps.makeList = [&] { made = makeList(); };
  steps.write = [&](clsMSWord& word) {
    opened = true;
    // Leaves the opened document unfilled; the run still completes, and the file is removed
    // afterwards.
    if (!made) return;
    try {
      // Exceptions are caught here, inside the run's callback, so the run does not report them a
      // second time. The type that carries an entry is tried first so the message can name it.
      draw(word);
    } catch (const ValueOutOfRange& e) {
      failed = true;
      ReportValueTooLarge(e.Entry());
    } catch (const std::overflow_error&) {
      failed = true;
      ReportValueTooLarge();
    }
  };
  const bool whole = RunWordExport(steps);
  // If writing never began, this run put no document in place, so nothing is removed and the run's
  // own answer stands.
  if (!opened || (made && !failed)) return whole;
  // The copy holds no list, or part of one: it goes.
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing; the answer is false either way.
  std::filesystem::remove(std::filesystem::path(ExportFolder(steps.exportPath)) / DocumentExportName(steps.title, true),
                          ignored);
  return false;
}

}  // namespace qv
