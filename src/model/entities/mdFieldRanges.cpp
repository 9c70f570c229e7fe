#include "model/entities/mdFieldRanges.h"

#include <optional>
#include <stdexcept>

#include "model/values/mdWholeNumberText.h"

namespace qv {

namespace {

// Font sizes are whole points, as the bill's documents ask for them.
constexpr FieldRange kFontSize{NumberReading::RoundedWhole, Money::FromRaw(1 * Money::kScale),
                               Money::FromRaw(1638 * Money::kScale)};

// clang-format off
constexpr FieldRangeRow kRanges[] = {
    // A part: rates of VAT and success fee are shares of a whole; the other
    // rates, the limits and the damages are never below nothing.
    {"clsPROPart", "VATRate", kPercentage},
    {"clsPROPart", "SuccessFeeRate", kPercentage},
    {"clsPROPart", "CareAndConductRate", kNotNegative},
    {"clsPROPart", "LimitAmount", kNotNegative},
    {"clsPROPart", "LimitPercent", kNotNegative},
    {"clsPROPart", "LimitProfitCostsAmount", kNotNegative},
    {"clsPROPart", "LimitProfitCostsPercent", kNotNegative},
    {"clsPROPart", "LimitCLSAmount", kNotNegative},
    {"clsPROPart", "LimitCLSPercent", kNotNegative},
    {"clsPROPart", "LimitCLSProfitCostsAmount", kNotNegative},
    {"clsPROPart", "LimitCLSProfitCostsPercent", kNotNegative},
    {"clsPROPart", "TotalDamagesRecovered", kNotNegative},
    {"clsPROPart", "LondonWeightingPercent", kNotNegative},
    // Rates of a group's rate set or a standard one.
    {"clsPRORateSet", "HourlyRate", kNotNegative},
    {"clsPRORateSet", "CallsRate", kNotNegative},
    {"clsPRORateSet", "LettersInRate", kNotNegative},
    {"clsPRORateSet", "LettersOutRate", kNotNegative},
    {"clsPRORateSet", "AdvocacyRate", kNotNegative},
    {"clsPRORateSet", "CounselRate", kNotNegative},
    {"clsPRORateSet", "TravelAndWaitingRate", kNotNegative},
    {"clsPROFeeEarnerGroup", "EnhancementRate", kNotNegative},
    {"clsPROEnhancement", "Rate", kNotNegative},
    {"clsPROSplitParty", "Percent", kPercentage},
    {"clsPROCounsel", "SuccessFeeRate", kPercentage},
    {"clsPROCounsel", "HBHourlyRate", kNotNegative},
    // Amounts of work and outlay may be credits.
    {"clsPRODisbursement", "Amount", kAnyAmount},
    {"clsPRODisbursement", "VAT", kAnyAmount},
    {"clsPRODisbursement", "SuccessFeeVATRate", kPercentage},
    {"clsPROSuccessFee", "BaseCosts", kAnyAmount},
    {"clsPROBulkProfitCostsItem", "Amount", kAnyAmount},
    {"clsPROCommsCounter", "Calls", kCount},
    {"clsPROCommsCounter", "LettersIn", kCount},
    {"clsPROCommsCounter", "LettersOut", kCount},
    // The court forms' fees and the costs budget's figures.
    {"clsPROBill", "N252AssessmentFee", kNotNegative},
    {"clsPROBill", "N252CourtFeeOnDefaultCostsCertificate", kNotNegative},
    {"clsPROBill", "N252FixedCostsOnDefaultCostsCertificate", kNotNegative},
    {"clsPROBill", "N258aFee", kNotNegative},
    {"clsPROBill", "HBApprovedBudget", kNotNegative},
    {"clsPROBill", "HBBudgetDrafting", kNotNegative},
    {"clsPROBill", "HBBudgetProcess", kNotNegative},
    {"clsPROPreferencesDatabase", "DefaultVATRate", kPercentage},
    {"clsPROPreferencesDatabase", "BillFontSize", kFontSize},
    {"clsPROPreferencesDatabase", "NarrativeFontSize", kFontSize},
};
// clang-format on

// The value of a text as the field's box reads it; nothing when the box
// refuses the text whatever the field.
std::optional<Money> Read(NumberReading reading, std::string_view text) {
  if (reading == NumberReading::Decimal) {
    const auto shown = NormaliseDecimalText(text);
    return shown ? Money::Parse(*shown) : std::nullopt;
  }
  const auto typed = NormaliseIntegerText(text);
  if (!typed) return std::nullopt;
  const auto whole = reading == NumberReading::Count ? CountFromText(*typed) : WholeNumberFromText(*typed);
  if (!whole) return std::nullopt;
  return Money::FromPounds(*whole);
}

}  // namespace

bool FieldRange::Takes(std::string_view text) const {
  const std::optional<Money> value = Read(reading, text);
  return value && *value >= minimum && *value <= maximum;
}

std::optional<std::string> FieldRange::Stored(std::string_view text) const {
  if (!Takes(text)) return std::nullopt;
  return reading == NumberReading::Decimal ? NormaliseDecimalText(text) : NormaliseIntegerText(text);
}

std::string FieldRange::Words() const {
  if (reading == NumberReading::Decimal) return "a number from " + minimum.ToGrouped(2) + " to " + maximum.ToGrouped(2);
  return "a whole number from " + minimum.ToGrouped(0) + " to " + maximum.ToGrouped(0);
}

std::span<const FieldRangeRow> FieldRanges() { return kRanges; }

const FieldRange& FieldRangeOf(std::string_view owner, std::string_view property) {
  for (const FieldRangeRow& row : kRanges)
    if (row.owner == owner && row.property == property) return row.range;
  throw std::out_of_range("no range for " + std::string(owner) + "." + std::string(property));
}

}  // namespace qv
