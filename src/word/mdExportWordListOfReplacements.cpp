/*
 * Copies the typing replacements of the preferences database into the document, one row each, with
 * the typed text in the first column and its result in the second. The bill serves only to set up
 * the export steps.
 */
#include "word/mdExportWordListOfReplacements.h"

#include "model/entities/clsPROBill.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

WordExportResult ExportWordListOfReplacements(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps =
      BillWordExportSteps(*bill, "Replacements", "List of Replacements", "List of Replacements");
  steps.write = [&](clsMSWord& word) {
    const auto preferences = PreferencesDatabase();
    // Without preferences no rows are written; the callback returns no result, so this alone does
    // not tell RunWordExport of a failure.
    if (!preferences) return;
    const auto& replacements = preferences->ReplacementsCollection();
    const long count = static_cast<long>(replacements.size());
    for (long i = 1; i <= count; ++i) {
      ExportProgress(steps, i, count);
      const clsPROReplacement& replacement = *replacements[static_cast<std::size_t>(i - 1)];
      word.AddRow(true);
      word.NextColumn();
      word.SetText(replacement.InputText(), false, false, false, false);
      word.NextColumn();
      word.SetText(replacement.OutputText(), false, false, false, false);
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv
