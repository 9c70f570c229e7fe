#include "model/entities/clsPROParty.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "model/document/XmlDocument.h"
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
  // The generation asks one party for the counter of one fee earner after
  // another: the places of the last party's counters are kept by fee earner
  // (the first of each) until anything is written or another party, or
  // another list of counters, is asked about. A counter found is checked.
  struct Index {
    const clsPROParty* party = nullptr;
    std::uint64_t writes = 0;
    std::size_t count = 0;
    const clsPROCommsCounter* first = nullptr;
    std::map<std::string, std::size_t, std::less<>> byFeeEarner;
  };
  thread_local Index index;
  const auto& counters = commsCounters_.Collection();
  const std::uint64_t writes = XmlWriteCount();
  const clsPROCommsCounter* first = counters.empty() ? nullptr : counters.front().get();
  if (index.party != this || index.writes != writes || index.count != counters.size() || index.first != first) {
    index.byFeeEarner.clear();
    for (std::size_t i = 0; i < counters.size(); ++i)
      index.byFeeEarner.try_emplace(counters[i]->FeeEarnerUniqueID(), i);
    index.party = this;
    index.writes = writes;
    index.count = counters.size();
    index.first = first;
  }
  const auto found = index.byFeeEarner.find(id);
  if (found == index.byFeeEarner.end()) return nullptr;
  const auto& counter = counters[found->second];
  if (counter->FeeEarnerUniqueID() == id) return counter;
  index.party = nullptr;
  for (const auto& c : counters)
    if (c->FeeEarnerUniqueID() == id) return c;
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
