/*
 * Gives the page break the same call shape as a row drawer.
 */
#include "word/mdExportWordPageBreak.h"

#include "word/clsMSWord.h"

namespace qv {

void DrawPageBreakItem(const clsPROExportItem&, clsMSWord& word) { word.PageBreak(); }

}  // namespace qv
