/*
 * Appends the fixed costs of the current part to the bill's list, using one damages figure for
 * each calculation. The order of the calls is the order of the rows, and everything sits between
 * one section start and one section end.
 */
#include "generate/mdExportGenerateFixedRecoverableCostsBill.h"

#include <string>

#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "generate/mdPercentageFormatting.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdFixedRecoverableCostsCalculations.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {

void FixedRecoverableCostsBill(GenerationEngine& g) {
  if (!g.CurrentGenerationPart) return;
  const clsPROPart& part = *g.CurrentGenerationPart;

  // The damages are read once, so that the test and the figures agree: an
  // amount as the user writes it ("12,500.00"), else its leading number.
  const std::string text = part.TotalDamagesRecovered();
  const Money damages = Money::Parse(text).value_or(Money::FromLeadingNumber(text));
  // Leaves before any row is added, so no empty section or dangling jump link remains.
  if (damages.IsZero()) return;

  auto& list = g.BillDocument.Items;
  list.AddItem(NewItemJumpLink(g, "Fixed Recoverable Costs", true));
  list.AddItem(NewItemSectionStart(g));
  list.AddItem(NewItemHeading(g, "Fixed Recoverable Costs"));

  list.AddItem(NewItemFixedRecoverableCostsValue(g, "Total Damages Recovered:", damages, true, false));
  list.AddItem(NewItemFixedRecoverableCostsValue(g, "Base Costs:", FixedBaseCosts(), false, false));
  // The literal is split after \xA3 because a hex escape swallows every hex digit that follows,
  // and the 5 is one.
  list.AddItem(NewItemFixedRecoverableCostsValue(g, "20% of Damages up to \xC2\xA3" "5,000.00:",
                                                 DamagesUpTo5000Share(damages), false, false));
  list.AddItem(NewItemFixedRecoverableCostsValue(g, "15% of Damages over \xC2\xA3" "5,000.00:",
                                                 DamagesOver5000Share(damages), false, false));

  // The breakdown rows above hold their figures as GeneralValue; this total and the London
  // weighting go in as ProfitCosts.
  const Money total = TotalFixedRecoverableCosts(damages);
  list.AddItem(NewItemBulkProfitCosts(g, "Total Profit Costs", total, false));
  list.AddItem(NewItemSolicitorsSuccessFee(g));

  if (part.LondonWeighting()) {
    const std::string percent = part.LondonWeightingPercent();
    // The weighting is taken on the fixed costs total alone, before care and conduct.
    const Money weighting = CalculatePercentage(total, part.LondonWeightingPercentValue());
    list.AddItem(
        NewItemFixedRecoverableCostsProfitCosts(g, "London Weighting @ " + FormatPercentage(percent), weighting));
  }

  // Both calls come before the section end, so that rows they append fall inside the section.
  CareAndConductBill(g, list);
  SubTotals(g, list);
  list.AddItem(NewItemSectionEnd(g));
}

}  // namespace qv
