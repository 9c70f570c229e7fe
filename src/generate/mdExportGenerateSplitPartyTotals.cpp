/*
 * Lays down one row per split party of the current part, and in a later pass writes each party's
 * share into it. That pass needs the part summary totals already filled, as it carries the latest
 * inter partes total forward to the rows behind it. Rows of unsplit parts are passed over.
 */
#include "generate/mdExportGenerateSplitPartyTotals.h"

#include "generate/ExportItemTypes.h"
#include "generate/PartFlagReader.h"
#include "generate/SummaryItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdPercentageFormatting.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {

void SplitPartyTotalsBill(GenerationEngine& g) {
  if (!g.CurrentGenerationPart) return;
  for (const auto& splitParty : g.CurrentGenerationPart->SplitPartiesList().InUserOrder())
    g.BillDocument.Items.AddItem(NewItemSplitPartyTotal(g, splitParty));
}

void CompleteSplitPartyTotals(GenerationEngine&, clsPROExportItemHolder& list) {
  Money base;
  PartFlagReader split([](const clsPROPart& part) { return part.Split(); });
  for (const auto& row : list.OfKinds({itPartSummaryLine, itSplitPartyTotal})) {
    if (!split.Of(row->Part.get())) continue;
    if (row->ItemType == itPartSummaryLine && row->SummaryItemType == stTotal && !row->CLS) {
      // The CLS total stands after the inter partes one in a part's block and would replace it
      // here. A base of 1200 and a 25 percent share give 300.
      base = row->GeneralValue;
    } else if (row->ItemType == itSplitPartyTotal && row->SplitParty) {
      const std::string percent = row->SplitParty->Percent();
      row->Text = FormatPercentage(percent) + " payable by " + row->SplitParty->Name();
      row->GeneralValue = CalculatePercentage(base, row->SplitParty->PercentValue());
    }
  }
}

}  // namespace qv
