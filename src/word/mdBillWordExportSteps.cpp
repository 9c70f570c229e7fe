/*
 * Gathers what a bill's Word documents share, setting the font defaults first so that each
 * preference replaces only its own one.
 */
#include "word/mdBillWordExportSteps.h"

#include "model/entities/clsPROBill.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"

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
  if (const auto& preferences = PreferencesDatabase()) {
    if (!preferences->BillFontName().empty()) steps.fontName = preferences->BillFontName();
    // A stored size of 0 or less keeps the 11 points, even where the font name was replaced above.
    if (preferences->BillFontSize() > 0) steps.fontSize = preferences->BillFontSize();
  }
  return steps;
}

}  // namespace qv
