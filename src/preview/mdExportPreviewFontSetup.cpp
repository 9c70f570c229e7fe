/*
 * Chooses the preview font from the preferences, with fallbacks, and scales its size for the
 * screen grid.
 */
#include "preview/mdExportPreviewFontSetup.h"

#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"

namespace qv {

// Size 11 gives 99 / 10, rounded to 10; size 15 gives 13.5, rounded to the even 14.
int PreviewFontSize(long billFontSize) { return static_cast<int>(RoundHalfEven(billFontSize * 9, 10)); }

void PreviewFontSetup(PreviewGrid& grid) {
  std::string name = "Times New Roman";
  long size = 11;
  if (const auto& prefs = PreferencesDatabase()) {
    // An empty name keeps the fallback font, while the size is taken regardless.
    if (!prefs->BillFontName().empty()) name = prefs->BillFontName();
    size = prefs->BillFontSize();
  }
  grid.FontName = name;
  grid.FontSize = PreviewFontSize(size);
}

}  // namespace qv
