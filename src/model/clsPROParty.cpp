/*
 * Holds a party's communications counters and reads them by fee earner. The count and time readers
 * share one look-up and turn a missing counter into zero or "00:00", so their callers need no null
 * check.
 */
#include "model/clsPROParty.h"

namespace qv {

void clsPROParty::LoadElements() { RenderCommsCounters(); }

// The new counter is not tied to a fee earner here; the caller has to set its FeeEarnerUniqueID
// before the look-up can find it.
std::shared_ptr<clsPROCommsCounter> clsPROParty::AddCommsCounter() { return commsCounters_.Add(); }

void clsPROParty::DeleteCommsCounter(long index) { commsCounters_.Delete(index); }

std::shared_ptr<clsPROCommsCounter> clsPROParty::CommsCounterByFeeEarnerUniqueID(std::string_view id) const {
  // The first match wins, so a second counter for the same fee earner would never be read through
  // here.
  for (const auto& counter : commsCounters_.Collection())
    if (counter->FeeEarnerUniqueID() == id) return counter;
  return nullptr;
}

// A file from elsewhere may lack a fee earner's counter: it reads as an empty
// one.
long clsPROParty::CallsCount(std::string_view feeEarnerUniqueID) const {
  const auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID);
  return counter ? counter->Calls() : 0;
}

long clsPROParty::LettersInCount(std::string_view feeEarnerUniqueID) const {
  const auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID);
  return counter ? counter->LettersIn() : 0;
}

long clsPROParty::LettersOutCount(std::string_view feeEarnerUniqueID) const {
  const auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID);
  return counter ? counter->LettersOut() : 0;
}

std::string clsPROParty::CombinedTimeReadout(std::string_view feeEarnerUniqueID) const {
  const auto counter = CommsCounterByFeeEarnerUniqueID(feeEarnerUniqueID);
  return counter ? counter->CombinedTimeTotal() : std::string("00:00");
}

}  // namespace qv
