#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "budget/HBExpertFeeTypeDictionary.h"
#include "budget/clsPROHBExportSection.h"
#include "model/values/Money.h"

namespace qv {

class clsPROBill;

/// The costs budget of a bill: 24 phase slots of 8 fee-earner-group slots,
/// the budget header's bill-wide values and the expert fee rows. Built by
/// the budget generation; the preview and the documents only read it. Every
/// total above the stored amounts is worked out when asked for.
class clsPROHBExportItemHolder {
 public:
  static constexpr std::size_t kSectionSlots = 24;

  /// The slots of a bill: its sections in order of OrderID, the first 24,
  /// each with the bill's groups in order of OrderID, the first 8; the
  /// slots left over hold blank sections and groups of their own.
  explicit clsPROHBExportItemHolder(const clsPROBill& bill);
  clsPROHBExportItemHolder(const clsPROHBExportItemHolder&) = delete;
  clsPROHBExportItemHolder& operator=(const clsPROHBExportItemHolder&) = delete;

  std::string Parties;
  Money LeadingCounselRate;
  std::string LeadingCounselExperience;
  Money JuniorCounselRate;
  std::string JuniorCounselExperience;
  std::vector<std::unique_ptr<clsPROHBExportSection>> SectionsCollection;
  Money ExpertFeePastIncurredTotal;
  Money ExpertFeeFutureReportTotal;
  Money ExpertFeeFutureConferenceTotal;
  Money ExpertFeeFutureJointSTMSTotal;
  HBExpertFeeTypeDictionary ExpertFeeTypes;

  /// The first slot whose section has that unique ID (exact); null when none.
  clsPROHBExportSection* SectionByUniqueID(std::string_view uniqueID);
  const clsPROHBExportSection* SectionByUniqueID(std::string_view uniqueID) const;

  Money IncurredDisbursementsTotal() const;
  Money IncurredProfitCostsTotal() const;
  Money IncurredTotal() const { return IncurredProfitCostsTotal() + IncurredDisbursementsTotal(); }
  Money EstimatedDisbursementsTotal() const;
  Money EstimatedProfitCostsTotal() const;
  Money EstimatedTotal() const { return EstimatedProfitCostsTotal() + EstimatedDisbursementsTotal(); }
  /// The summary's column totals: incurred and estimated together.
  Money DisbursementsTotal() const { return IncurredDisbursementsTotal() + EstimatedDisbursementsTotal(); }
  Money ProfitCostsTotal() const { return IncurredProfitCostsTotal() + EstimatedProfitCostsTotal(); }
  Money GrandTotal() const { return IncurredTotal() + EstimatedTotal(); }

  // A group's figures over all phases; the group is a group slot of any
  // phase, matched in each phase by its group's unique ID.
  /// Costs per hour: costs x 60 / minutes to four places (a half to the
  /// even neighbour); 0 unless both are above 0.
  Money FeeEarnerGroupHourlyRate(const clsPROHBExportFeeEarnerGroup& group) const;
  std::int64_t FeeEarnerGroupTotalMinutes(const clsPROHBExportFeeEarnerGroup& group) const;
  std::int64_t FeeEarnerGroupTotalIncurredMinutes(const clsPROHBExportFeeEarnerGroup& group) const;
  std::int64_t FeeEarnerGroupTotalEstimatedMinutes(const clsPROHBExportFeeEarnerGroup& group) const;
  Money FeeEarnerGroupTotalCosts(const clsPROHBExportFeeEarnerGroup& group) const;
  Money FeeEarnerGroupTotalIncurredCosts(const clsPROHBExportFeeEarnerGroup& group) const;
  Money FeeEarnerGroupTotalEstimatedCosts(const clsPROHBExportFeeEarnerGroup& group) const;

 private:
  template <class T, class F>
  T SumSections(F f) const;
  template <class T, class F>
  T SumGroup(const clsPROHBExportFeeEarnerGroup& group, F f) const;
};

}  // namespace qv
