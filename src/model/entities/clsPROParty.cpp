#include "model/entities/clsPROParty.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "model/values/Money.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// An amount as stored; a text from elsewhere that is no amount, or one out
// of range, reads as 0.
Money StoredAmount(const std::string& text) {
  try {
    return Money::FromLeadingNumber(text);
  } catch (const std::exception&) {
    return Money();
  }
}

}  // namespace

void clsPROParty::LoadElements() {
  RenderDisbursements();
  RenderAttendances();
  RenderCommsCounters();
}

std::string clsPROParty::AttendancesReadout(std::string_view feeEarnerUniqueID) const {
  std::int64_t minutes = 0;
  for (const auto& attendance : attendances_.Collection())
    if (attendance->FeeEarnerUniqueID() == feeEarnerUniqueID) minutes += TimeToMinutes(attendance->TTime());
  return MinutesToTime(minutes);
}

std::string clsPROParty::DisbursementsReadout() const {
  Money total;
  try {
    for (const auto& disbursement : disbursements_.Collection())
      total += StoredAmount(disbursement->Amount()) + StoredAmount(disbursement->VAT());
  } catch (const std::exception&) {
    // A total beyond the range of money (a hand-edited file) shows as 0.00.
    total = Money();
  }
  return total.ToText(2);
}

std::shared_ptr<clsPROCommsCounter> clsPROParty::AddCommsCounter() { return commsCounters_.Add(); }

void clsPROParty::DeleteCommsCounter(long index) { commsCounters_.Delete(index); }

std::shared_ptr<clsPROCommsCounter> clsPROParty::CommsCounterByFeeEarnerUniqueID(std::string_view id) const {
  for (const auto& counter : commsCounters_.Collection())
    if (counter->FeeEarnerUniqueID() == id) return counter;
  return nullptr;
}

// A file from elsewhere may lack a fee earner's counter: it reads as an empty
// one.
std::shared_ptr<const clsPROCommsCounter> clsPROParty::CommsCounterForFeeEarner(
    std::string_view feeEarnerUniqueID) const {
  if (auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID)) return counter;
  static const auto empty = std::make_shared<const clsPROCommsCounter>();
  return empty;
}

long clsPROParty::CallsCount(std::string_view feeEarnerUniqueID) const {
  return CommsCounterForFeeEarner(feeEarnerUniqueID)->Calls();
}

long clsPROParty::LettersInCount(std::string_view feeEarnerUniqueID) const {
  return CommsCounterForFeeEarner(feeEarnerUniqueID)->LettersIn();
}

long clsPROParty::LettersOutCount(std::string_view feeEarnerUniqueID) const {
  return CommsCounterForFeeEarner(feeEarnerUniqueID)->LettersOut();
}

std::string clsPROParty::CombinedTimeReadout(std::string_view feeEarnerUniqueID) const {
  return CommsCounterForFeeEarner(feeEarnerUniqueID)->CombinedTimeTotal();
}

std::optional<std::string> clsPROParty::ReadPropertyWithArgument(std::string_view name,
                                                                 std::string_view feeEarnerUniqueID) const {
  if (name == "AttendancesReadout") return AttendancesReadout(feeEarnerUniqueID);
  // The same whatever the argument: a list of parties reads all its
  // readouts alike.
  if (name == "DisbursementsReadout") return DisbursementsReadout();
  const auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID);
  if (name == "CallsCount") return counter ? std::to_string(counter->Calls()) : std::string();
  if (name == "LettersInCount") return counter ? std::to_string(counter->LettersIn()) : std::string();
  if (name == "LettersOutCount") return counter ? std::to_string(counter->LettersOut()) : std::string();
  if (name == "CombinedTimeReadout") return counter ? counter->CombinedTimeTotal() : std::string();
  return std::nullopt;
}

}  // namespace qv
