/*
 * Prices one item of timed work from what the claim form holds. The item stores just the ID of its
 * fee earner; the form resolves it, the fee earner leads to its group, and the group gives the
 * rate. Time at that rate makes the basic claim, and the added-up enhancement percentages make the
 * uplift on it. A missing link gives null, empty text or zero instead of an error.
 */
#include "claimform/clsCL1ScheduleOfTimeItem.h"

#include "claimform/clsCL1FeeEarner.h"
#include "claimform/clsCL1FeeEarnerGroup.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1DateSerial.h"
#include "generate/mdTimeToMoney.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

// A rate or percentage of the form as money; a text that is no number is 0.
Money RateFromText(const std::string& text) { return Money::Parse(text).value_or(Money()); }

}  // namespace

std::shared_ptr<clsCL1FeeEarner> clsCL1ScheduleOfTimeItem::FeeEarner() const {
  const clsCL1Form* form = clsCL1Form::OfDocument(node_.Document().get());
  return form ? form->FeeEarnerByUniqueID(FeeEarnerUniqueID()) : nullptr;
}

std::string clsCL1ScheduleOfTimeItem::FeeEarnerReference() const {
  const auto feeEarner = FeeEarner();
  return feeEarner ? feeEarner->Reference() : std::string();
}

std::shared_ptr<clsCL1FeeEarnerGroup> clsCL1ScheduleOfTimeItem::FeeEarnerGroup() const {
  const auto feeEarner = FeeEarner();
  return feeEarner ? feeEarner->Group() : nullptr;
}

std::string clsCL1ScheduleOfTimeItem::DDateSerial() const { return CL1DateSerial(dDate()); }

// Travel is tested before waiting, and both before the code, so an item with code "HOT" goes to
// column 2 but to column 3 once it is marked as travel. The letters are compared as capitals.
long clsCL1ScheduleOfTimeItem::TimeColumn() const {
  if (Travel()) return 3;
  if (Waiting()) return 4;
  const std::string code = Code();
  const char first = code.empty() ? '\0' : code.front();
  if (first == 'D' || first == 'R' || first == 'O') return 1;
  if (first == 'H') return 2;
  return 0;
}

Money clsCL1ScheduleOfTimeItem::Rate() const {
  const auto group = FeeEarnerGroup();
  if (!group) return Money();
  // The last rule that holds wins.
  std::string rate = group->HourlyRate();
  if (Advocacy()) rate = group->AdvocacyRate();
  if (Counsel()) rate = group->CounselRate();
  // Travel to a hearing that is also marked as advocacy takes this rate, unless the next line puts
  // the hourly rate back.
  if (Travel() || Waiting()) rate = group->TravelAndWaitingRate();
  if (UseHourlyRate()) rate = group->HourlyRate();
  return RateFromText(rate);
}

Money clsCL1ScheduleOfTimeItem::BasicClaim() const { return TimeToMoney(TTime(), Rate()); }

Money clsCL1ScheduleOfTimeItem::TotalEnhancementPercentage() const {
  Money total;
  // The group is looked at whatever the item's own flag says.
  if (const auto group = FeeEarnerGroup(); group && group->Enhance()) total += RateFromText(group->EnhancementRate());
  if (IncludeInEnhancements()) {
    const clsCL1Form* form = clsCL1Form::OfDocument(node_.Document().get());
    if (const auto enhancement = form ? form->EnhancementByUniqueID(EnhancementUniqueID()) : nullptr)
      total += RateFromText(enhancement->Rate());
  }
  // The two percentages are added, not compounded: 10 and 15 give 25.
  return total;
}

Money clsCL1ScheduleOfTimeItem::Claim() const {
  const Money basic = BasicClaim();
  // A basic claim of 100.00 with 25 percent gets an uplift of 25.00 and comes to 125.00.
  const Money uplift = CalculatePercentage(basic, TotalEnhancementPercentage().ToText(4));
  return (basic + uplift).RoundToPence(Rounding::HalfAwayFromZero);
}

}  // namespace qv
