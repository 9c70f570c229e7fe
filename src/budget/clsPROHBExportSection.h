#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "budget/clsPROHBExportFeeEarnerGroup.h"
#include "model/values/Money.h"

namespace qv {

class clsPROHBExportItemHolder;
class clsPROPart;
class clsPROPrecedentHBSection;

/// One phase of the budget: the time of each fee-earner group and the
/// disbursements by kind, each split into incurred and estimated work.
class clsPROHBExportSection {
 public:
  /// Number of group slots in every phase.
  static constexpr std::size_t kGroupSlots = 8;

  /// A blank slot with eight blank group slots, belonging to a model (whose
  /// counsel rates price the counsel minutes).
  explicit clsPROHBExportSection(const clsPROHBExportItemHolder& model);
  clsPROHBExportSection(const clsPROHBExportSection&) = delete;
  clsPROHBExportSection& operator=(const clsPROHBExportSection&) = delete;

  /// The bill's section in this slot; a blank section of the slot's own when
  /// the slot has none.
  std::shared_ptr<clsPROPrecedentHBSection> PrecedentHBSection;
  bool IsBlank = true;
  std::vector<clsPROHBExportFeeEarnerGroup> FeeEarnerGroupsCollection;
  /// The bill's parts of this phase, in the bill's order.
  std::vector<std::shared_ptr<clsPROPart>> PartsCollection;
  Money FeesTypeIncurredTotal;
  Money FeesTypeEstimatedTotal;
  Money DisbursementsTypeIncurredTotal;
  Money DisbursementsTypeEstimatedTotal;
  Money LeadingCounselTypeIncurredTotal;
  Money LeadingCounselTypeEstimatedTotal;
  Money JuniorCounselTypeIncurredTotal;
  Money JuniorCounselTypeEstimatedTotal;
  Money CourtFeesTypeIncurredTotal;
  Money CourtFeesTypeEstimatedTotal;
  Money OtherTypeIncurredTotal;
  Money OtherTypeEstimatedTotal;

  bool ContainsIncurred() const { return IncurredTotal() > Money(); }
  bool ContainsEstimated() const { return EstimatedTotal() > Money(); }
  /// The first group slot whose group has that unique ID (exact); null when
  /// none has.
  clsPROHBExportFeeEarnerGroup* FeeEarnerGroupByUniqueID(std::string_view uniqueID);
  const clsPROHBExportFeeEarnerGroup* FeeEarnerGroupByUniqueID(std::string_view uniqueID) const;

  Money IncurredProfitCostsTotal() const;
  Money EstimatedProfitCostsTotal() const;
  Money ProfitCostsTotal() const { return IncurredProfitCostsTotal() + EstimatedProfitCostsTotal(); }
  std::int64_t ProfitCostsMinutesTotal() const;
  std::int64_t MinutesTotal() const { return ProfitCostsMinutesTotal() + DisbursementsMinutesTotal(); }

  Money FeesTypeTotal() const { return FeesTypeIncurredTotal + FeesTypeEstimatedTotal; }
  Money DisbursementsTypeTotal() const { return DisbursementsTypeIncurredTotal + DisbursementsTypeEstimatedTotal; }
  Money LeadingCounselTypeTotal() const {
    return LeadingCounselTypeIncurredTotal + LeadingCounselTypeEstimatedTotal;
  }
  Money JuniorCounselTypeTotal() const { return JuniorCounselTypeIncurredTotal + JuniorCounselTypeEstimatedTotal; }

  /// Counsel minutes: the whole minutes of a counsel total at the model's
  /// rate for that counsel (0 without a rate), held as Money.
  Money LeadingCounselTypeIncurredMinutesTotal() const;
  Money LeadingCounselTypeEstimatedMinutesTotal() const;
  Money LeadingCounselTypeMinutesTotal() const {
    return LeadingCounselTypeIncurredMinutesTotal() + LeadingCounselTypeEstimatedMinutesTotal();
  }
  Money JuniorCounselTypeIncurredMinutesTotal() const;
  Money JuniorCounselTypeEstimatedMinutesTotal() const;
  Money JuniorCounselTypeMinutesTotal() const {
    return JuniorCounselTypeIncurredMinutesTotal() + JuniorCounselTypeEstimatedMinutesTotal();
  }

  Money CourtFeesTypeTotal() const { return CourtFeesTypeIncurredTotal + CourtFeesTypeEstimatedTotal; }
  Money OtherTypeTotal() const { return OtherTypeIncurredTotal + OtherTypeEstimatedTotal; }
  /// The six kinds added: fees, disbursements, leading and junior counsel,
  /// court fees, other.
  Money IncurredDisbursementsTotal() const;
  Money EstimatedDisbursementsTotal() const;
  Money DisbursementsTotal() const { return IncurredDisbursementsTotal() + EstimatedDisbursementsTotal(); }
  /// The counsel minutes of both counsel as a whole number.
  std::int64_t DisbursementsMinutesTotal() const;
  Money IncurredTotal() const { return IncurredProfitCostsTotal() + IncurredDisbursementsTotal(); }
  Money EstimatedTotal() const { return EstimatedProfitCostsTotal() + EstimatedDisbursementsTotal(); }
  Money GrandTotal() const { return ProfitCostsTotal() + DisbursementsTotal(); }

  /// The whole minutes of an amount at an hourly rate, rounded down; 0 when
  /// either is not above 0.
  static Money CounselMinutes(Money total, Money hourlyRate);

 private:
  const clsPROHBExportItemHolder& model_;
};

}  // namespace qv
