#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/values/Money.h"
#include "model/values/mdInputNormalise.h"

namespace qv {

/// How a number typed into a field is read.
enum class NumberReading {
  Decimal,       ///< an amount, a rate or a percentage, kept to two decimals
  Count,         ///< a whole number, typed whole ("2.5" is no count)
  RoundedWhole,  ///< a whole number; a fraction is rounded, halves to the even one
};

/// What a field that the user types a number into takes: how the number is
/// read and its smallest and largest value. The input boxes refuse what
/// their field does not take, and the claim-form import names such values.
struct FieldRange {
  NumberReading reading = NumberReading::Decimal;
  Money minimum;
  Money maximum;

  /// Whether the text, read as the field's box reads it, is a value the
  /// field takes.
  bool Takes(std::string_view text) const;
  /// The text as the field's box stores it, where the box takes it: an
  /// amount, a rate or a percentage with two decimals and no grouping
  /// ("1,234.5", "£1234.5" and "1234.5%" are "1234.50"), a whole number
  /// without blanks (" 1 000 " is "1000"). Nothing where the box refuses the
  /// text. The boxes and the claim-form import store a typed value through
  /// this, so that both hold one value alike.
  std::optional<std::string> Stored(std::string_view text) const;
  /// What the field takes, in words: "a number from 0.00 to 100.00", "a
  /// whole number from 0 to 2,147,483,647".
  std::string Words() const;
};

/// Ranges by what a field means.
inline constexpr FieldRange kAnyAmount{NumberReading::Decimal, Money::FromRaw(-kLargestTypedAmount.Raw()),
                                       kLargestTypedAmount};
/// Amounts, rates and uplifts that are never below nothing: limits, fees,
/// budgets, hourly rates, enhancements.
inline constexpr FieldRange kNotNegative{NumberReading::Decimal, Money(), kLargestTypedAmount};
/// A percentage of a whole: a rate of VAT, a success fee, a share.
inline constexpr FieldRange kPercentage{NumberReading::Decimal, Money(), Money::FromRaw(100 * Money::kScale)};
/// A count of calls, letters or items.
inline constexpr FieldRange kCount{NumberReading::Count, Money(), Money::FromRaw(2'147'483'647 * Money::kScale)};

/// One stored field and what it takes.
struct FieldRangeRow {
  std::string_view owner;     ///< the class that stores it: "clsPROPart"
  std::string_view property;  ///< "VATRate"
  FieldRange range;
};

/// Every stored field that the user types a number into.
std::span<const FieldRangeRow> FieldRanges();

/// What a stored field takes, by its class and property. A field that the
/// table lacks is a programming error: std::out_of_range.
const FieldRange& FieldRangeOf(std::string_view owner, std::string_view property);

}  // namespace qv
