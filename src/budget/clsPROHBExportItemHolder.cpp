/*
 * Lays a bill out as a fixed grid of budget phases by fee-earner groups and adds up the stored
 * amounts across it on request. The constructor places the bill's sections and groups but no
 * money; GeneratePrecedentHB adds the amounts afterwards, so totals asked for before that come out
 * as 0. Bill-wide totals go through SumSections, which asks each phase for its own total, and one
 * group's figures go through SumGroup, which looks the group up in each phase by unique ID.
 * Nothing is cached, so a change to a slot shows in the next call.
 */
#include "budget/clsPROHBExportItemHolder.h"

#include "model/entities/clsPROBill.h"

namespace qv {

// With 3 sections and 2 groups, phase slots 0 to 2 are filled and 3 to 23 are blank, and each
// phase has group slots 0 and 1 filled. A 25th section or a ninth group gets no slot.
clsPROHBExportItemHolder::clsPROHBExportItemHolder(const clsPROBill& bill) {
  // Slots follow OrderID; a file whose OrderIDs skip a number still fills
  // every slot up to its count of sections and groups.
  const auto sections = bill.PrecedentHBSectionsList().InUserOrder();
  const auto groups = bill.FeeEarnerGroupsList().InUserOrder();
  SectionsCollection.reserve(kSectionSlots);
  for (std::size_t i = 0; i < kSectionSlots; ++i) {
    // The phase keeps a reference to this holder, so the holder must stay at its address for as
    // long as its phases are used.
    auto& slot = *SectionsCollection.emplace_back(std::make_unique<clsPROHBExportSection>(*this));
    for (std::size_t j = 0; j < clsPROHBExportSection::kGroupSlots; ++j) {
      auto& groupSlot = slot.FeeEarnerGroupsCollection[j];
      if (j < groups.size()) {
        // The phases share the bill's one group object, while the costs and minutes beside it
        // belong to the phase alone; SumGroup relies on this to match a group across phases.
        groupSlot.FeeEarnerGroup = groups[j];
        groupSlot.IsBlank = false;
      } else {
        groupSlot.FeeEarnerGroup = std::make_shared<clsPROFeeEarnerGroup>();
      }
    }
    if (i < sections.size()) {
      slot.PrecedentHBSection = sections[i];
      slot.IsBlank = false;
    } else {
      slot.PrecedentHBSection = std::make_shared<clsPROPrecedentHBSection>();
    }
  }
}

// Blank slots are searched too, so a caller that needs a real phase must also check IsBlank, as
// GeneratePrecedentHB does.
clsPROHBExportSection* clsPROHBExportItemHolder::SectionByUniqueID(std::string_view uniqueID) {
  for (auto& slot : SectionsCollection)
    if (slot->PrecedentHBSection->UniqueID() == uniqueID) return slot.get();
  return nullptr;
}

const clsPROHBExportSection* clsPROHBExportItemHolder::SectionByUniqueID(std::string_view uniqueID) const {
  return const_cast<clsPROHBExportItemHolder*>(this)->SectionByUniqueID(uniqueID);
}

template <class T, class F>
T clsPROHBExportItemHolder::SumSections(F f) const {
  T sum{};
  for (const auto& slot : SectionsCollection) sum += f(*slot);
  return sum;
}

template <class T, class F>
T clsPROHBExportItemHolder::SumGroup(const clsPROHBExportFeeEarnerGroup& group, F f) const {
  T sum{};
  if (!group.FeeEarnerGroup) return sum;
  const std::string id = group.FeeEarnerGroup->UniqueID();
  for (const auto& slot : SectionsCollection)
    if (const auto* found = slot->FeeEarnerGroupByUniqueID(id)) sum += f(*found);
  return sum;
}

Money clsPROHBExportItemHolder::IncurredDisbursementsTotal() const {
  return SumSections<Money>([](const clsPROHBExportSection& s) { return s.IncurredDisbursementsTotal(); });
}
Money clsPROHBExportItemHolder::IncurredProfitCostsTotal() const {
  return SumSections<Money>([](const clsPROHBExportSection& s) { return s.IncurredProfitCostsTotal(); });
}
Money clsPROHBExportItemHolder::EstimatedDisbursementsTotal() const {
  return SumSections<Money>([](const clsPROHBExportSection& s) { return s.EstimatedDisbursementsTotal(); });
}
Money clsPROHBExportItemHolder::EstimatedProfitCostsTotal() const {
  return SumSections<Money>([](const clsPROHBExportSection& s) { return s.EstimatedProfitCostsTotal(); });
}

// Costs of 300 over 90 minutes give 300 x 60 / 90 = 200 an hour. The costs include whatever
// success fee and VAT the generation added, so the result can differ from the rate set for the
// group.
Money clsPROHBExportItemHolder::FeeEarnerGroupHourlyRate(const clsPROHBExportFeeEarnerGroup& group) const {
  const Money costs = FeeEarnerGroupTotalCosts(group);
  const std::int64_t minutes = FeeEarnerGroupTotalMinutes(group);
  if (costs <= Money() || minutes <= 0) return Money();
  return costs.MulDiv(60, minutes, Rounding::HalfEven);
}

std::int64_t clsPROHBExportItemHolder::FeeEarnerGroupTotalMinutes(const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<std::int64_t>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.TotalMinutes(); });
}
std::int64_t clsPROHBExportItemHolder::FeeEarnerGroupTotalIncurredMinutes(
    const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<std::int64_t>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.IncurredMinutes; });
}
std::int64_t clsPROHBExportItemHolder::FeeEarnerGroupTotalEstimatedMinutes(
    const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<std::int64_t>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.EstimatedMinutes; });
}
Money clsPROHBExportItemHolder::FeeEarnerGroupTotalCosts(const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<Money>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.TotalCosts(); });
}
Money clsPROHBExportItemHolder::FeeEarnerGroupTotalIncurredCosts(const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<Money>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.IncurredCosts; });
}
Money clsPROHBExportItemHolder::FeeEarnerGroupTotalEstimatedCosts(const clsPROHBExportFeeEarnerGroup& g) const {
  return SumGroup<Money>(g, [](const clsPROHBExportFeeEarnerGroup& s) { return s.EstimatedCosts; });
}

}  // namespace qv
