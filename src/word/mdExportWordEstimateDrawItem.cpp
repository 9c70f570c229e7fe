/*
 * Writes the "Rates Applied" caption for a part and hands the rate lines to the narrative's
 * DrawRatesApplied, both two columns in; a row without a part gets the caption alone.
 */
#include "word/mdExportWordEstimateDrawItem.h"

#include "generate/clsPROExportItem.h"
#include "model/entities/clsPROBill.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordNarrative.h"

namespace qv::mdExportWordEstimateDrawItem {

void DrawRatesAppliedItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill) {
  word.AddRow(true);
  word.MoveColumns(2);
  word.SetText("Rates Applied", true, true, false, false);
  word.KeepWithNext();
  if (item.Part) mdExportWordDrawRatesApplied::DrawRatesApplied(word, bill, *item.Part, 2);
}

}  // namespace qv::mdExportWordEstimateDrawItem
