/*
 * Reads a part's limits on profit costs and totals, applies them to a summary line, and works out
 * VAT on the limited profit costs. The limit functions gather the part's settings into a
 * SummaryLimit, which ApplySummaryLimit and LimitedProfitCostsVAT then take.
 */
#include "model/billtools/mdPartSummaryLimits.h"

#include "model/values/DecimalNumber.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {

SummaryLimit ProfitCostsLimit(const clsPROPart& part, bool cls) {
  // The values are positional: amount switch, amount, percent switch, percent.
  if (cls)
    return {part.LimitCLSProfitCostsByAmount(), part.LimitCLSProfitCostsAmount(),
            part.LimitCLSProfitCostsByPercent(), part.LimitCLSProfitCostsPercent()};
  return {part.LimitProfitCostsByAmount(), part.LimitProfitCostsAmount(), part.LimitProfitCostsByPercent(),
          part.LimitProfitCostsPercent()};
}

SummaryLimit TotalLimit(const clsPROPart& part, bool cls) {
  if (cls) return {part.LimitCLSByAmount(), part.LimitCLSAmount(), part.LimitCLSByPercent(), part.LimitCLSPercent()};
  return {part.LimitByAmount(), part.LimitAmount(), part.LimitByPercent(), part.LimitPercent()};
}

std::string PercentageNote(std::string_view percent) {
  return DecimalNumber::ParseLeading(percent).ToText() + "%";
}

LimitedLine ApplySummaryLimit(std::string_view label, Money value, const SummaryLimit& limit) {
  LimitedLine line{std::string(label), value, std::nullopt};
  // An amount text without a leading number leaves the value uncapped instead of capping it at
  // zero.
  if (limit.byAmount && DecimalNumber::ParseLeading(limit.amount).found) {
    const Money cap = Money::FromLeadingNumber(limit.amount);
    if (line.value > cap) {
      line.originalFigure = line.value;
      line.value = cap;
      line.text += " (" + line.originalFigure->ToCurrency() + " Limited to " + cap.ToCurrency() + ")";
    }
  }
  // The percentage applies to the value after any cap: 1,000 capped at 800 and limited to 50%
  // gives 400. The text then carries both notes, and originalFigure holds 800, not 1,000.
  if (limit.byPercent) {
    line.originalFigure = line.value;
    line.value = CalculatePercentage(line.value, limit.percent);
    line.text += " (" + line.originalFigure->ToCurrency() + " Limited to " + PercentageNote(limit.percent) + ")";
  }
  line.text += ":";
  return line;
}

// No value, as distinct from zero, when there is no limit or the part has no VAT.
std::optional<Money> LimitedProfitCostsVAT(const clsPROPart& part, const SummaryLimit& limit, Money limitedValue) {
  if (!limit.Any() || !part.VAT()) return std::nullopt;
  return CalculatePercentage(limitedValue, part.VATRateValue());
}

}  // namespace qv
