/*
 * Adds up one budget phase from the amounts stored in it: profit costs and minutes from the group
 * slots, disbursements from the six kinds. Counsel have no recorded time here, so their minutes
 * are worked back from their fees at the hourly rates held by the owning model. Those rates are
 * read at the time of the call, and the generation sets them last, so counsel minutes are 0 until
 * then.
 */
#include "budget/clsPROHBExportSection.h"

#include "budget/clsPROHBExportItemHolder.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {

clsPROHBExportSection::clsPROHBExportSection(const clsPROHBExportItemHolder& model) : model_(model) {
  // The slots start with zero amounts and no group object; the model's constructor puts a group in
  // each, and until then the lookup by unique ID has to step over null groups.
  FeeEarnerGroupsCollection.resize(kGroupSlots);
}

clsPROHBExportFeeEarnerGroup* clsPROHBExportSection::FeeEarnerGroupByUniqueID(std::string_view uniqueID) {
  for (auto& slot : FeeEarnerGroupsCollection)
    if (slot.FeeEarnerGroup && slot.FeeEarnerGroup->UniqueID() == uniqueID) return &slot;
  return nullptr;
}

const clsPROHBExportFeeEarnerGroup* clsPROHBExportSection::FeeEarnerGroupByUniqueID(
    std::string_view uniqueID) const {
  return const_cast<clsPROHBExportSection*>(this)->FeeEarnerGroupByUniqueID(uniqueID);
}

Money clsPROHBExportSection::IncurredProfitCostsTotal() const {
  Money sum;
  for (const auto& slot : FeeEarnerGroupsCollection) sum += slot.IncurredCosts;
  return sum;
}

Money clsPROHBExportSection::EstimatedProfitCostsTotal() const {
  Money sum;
  for (const auto& slot : FeeEarnerGroupsCollection) sum += slot.EstimatedCosts;
  return sum;
}

std::int64_t clsPROHBExportSection::ProfitCostsMinutesTotal() const {
  std::int64_t sum = 0;
  for (const auto& slot : FeeEarnerGroupsCollection) sum += slot.TotalMinutes();
  return sum;
}

// A fee of 100 at 350 an hour gives 100 x 60 / 350 = 17.14, so 17 minutes. Both raw values carry
// the same scale, which cancels out in the division.
Money clsPROHBExportSection::CounselMinutes(Money total, Money hourlyRate) {
  if (total <= Money() || hourlyRate <= Money()) return Money();
  // total x 60 / rate, both at four places, rounded down; worked wide so
  // that no amount Money holds can overflow it.
  const __int128 minutes = static_cast<__int128>(total.Raw()) * 60 / hourlyRate.Raw();
  return Money::FromPounds(static_cast<std::int64_t>(minutes));
}

Money clsPROHBExportSection::LeadingCounselTypeIncurredMinutesTotal() const {
  return CounselMinutes(LeadingCounselTypeIncurredTotal, model_.LeadingCounselRate);
}
Money clsPROHBExportSection::LeadingCounselTypeEstimatedMinutesTotal() const {
  return CounselMinutes(LeadingCounselTypeEstimatedTotal, model_.LeadingCounselRate);
}
Money clsPROHBExportSection::JuniorCounselTypeIncurredMinutesTotal() const {
  return CounselMinutes(JuniorCounselTypeIncurredTotal, model_.JuniorCounselRate);
}
Money clsPROHBExportSection::JuniorCounselTypeEstimatedMinutesTotal() const {
  return CounselMinutes(JuniorCounselTypeEstimatedTotal, model_.JuniorCounselRate);
}

// Profit costs stay out of this sum. A new kind of disbursement has to be added both here and in
// the estimated total, or the grand totals miss it.
Money clsPROHBExportSection::IncurredDisbursementsTotal() const {
  return FeesTypeIncurredTotal + DisbursementsTypeIncurredTotal + LeadingCounselTypeIncurredTotal +
         JuniorCounselTypeIncurredTotal + CourtFeesTypeIncurredTotal + OtherTypeIncurredTotal;
}

Money clsPROHBExportSection::EstimatedDisbursementsTotal() const {
  return FeesTypeEstimatedTotal + DisbursementsTypeEstimatedTotal + LeadingCounselTypeEstimatedTotal +
         JuniorCounselTypeEstimatedTotal + CourtFeesTypeEstimatedTotal + OtherTypeEstimatedTotal;
}

std::int64_t clsPROHBExportSection::DisbursementsMinutesTotal() const {
  // Each of the four counsel totals behind this was rounded down on its own, so two fees worth 0.6
  // of a minute give 0 and not 1.
  const Money minutes = LeadingCounselTypeMinutesTotal() + JuniorCounselTypeMinutesTotal();
  return minutes.Raw() / Money::FromPounds(1).Raw();
}

}  // namespace qv
