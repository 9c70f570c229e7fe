#pragma once

#include <cstdint>
#include <memory>

#include "model/values/Money.h"

namespace qv {

class clsPROFeeEarnerGroup;

/// One fee-earner group's time in one budget phase, split into incurred and
/// estimated work.
class clsPROHBExportFeeEarnerGroup {
 public:
  /// The bill's group in this slot; a blank group of the slot's own when the
  /// slot has none.
  std::shared_ptr<clsPROFeeEarnerGroup> FeeEarnerGroup;
  bool IsBlank = true;
  Money IncurredCosts;
  Money EstimatedCosts;
  std::int32_t IncurredMinutes = 0;
  std::int32_t EstimatedMinutes = 0;

  Money TotalCosts() const { return IncurredCosts + EstimatedCosts; }
  std::int64_t TotalMinutes() const {
    return static_cast<std::int64_t>(IncurredMinutes) + EstimatedMinutes;
  }
};

}  // namespace qv
