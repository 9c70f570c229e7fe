#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/values/Money.h"

namespace qv {

class clsPROPart;

/// The limits a part puts on one line of its summary: a cap by amount and a
/// reduction to a percentage, each with its flag, as the part stores them.
struct SummaryLimit {
  bool byAmount = false;
  std::string amount;   ///< money text
  bool byPercent = false;
  std::string percent;  ///< percentage text
  bool Any() const { return byAmount || byPercent; }
};

/// The limits of the profit-costs line of a side of the part's summary (CLS
/// or inter partes).
SummaryLimit ProfitCostsLimit(const clsPROPart& part, bool cls);
/// The limits of the total line of a side of the part's summary.
SummaryLimit TotalLimit(const clsPROPart& part, bool cls);

/// A summary line after its limits: its text, its value, and the figure
/// before the last limit that took effect.
struct LimitedLine {
  std::string text;
  Money value;
  std::optional<Money> originalFigure;
};

/// Applies a line's limits to its value. The text starts as the label; a cap
/// by amount takes effect only when the value is greater than the amount
/// (equal is not limited) and adds " (£1,250.00 Limited to £1,000.00)"; a
/// percentage then takes the value to that percentage of itself and adds
/// " (£1,000.00 Limited to 50%)"; ":" ends the text.
///
/// An amount text that begins with no number sets no cap (a limit of nothing
/// is no limit); a percentage text that begins with no number counts as 0,
/// as every percentage of an amount does.
LimitedLine ApplySummaryLimit(std::string_view label, Money value, const SummaryLimit& limit);

/// The VAT on a side's profit costs once its limits are applied: the part's
/// VAT rate of the limited value when a limit of the line is on and the part
/// charges VAT; nothing otherwise (the VAT line keeps its own sum).
std::optional<Money> LimitedProfitCostsVAT(const clsPROPart& part, const SummaryLimit& limit, Money limitedValue);

/// A percentage text as the limit notes show it: the number without trailing
/// zeros and "%" ("50.00" is "50%", "12.5" is "12.5%"; no number is "0%").
std::string PercentageNote(std::string_view percent);

}  // namespace qv
