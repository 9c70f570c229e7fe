/*
 * Finds and counts a group's fee earners by walking the whole form's list and keeping those that
 * name the group's ID. Nothing is cached: FeeEarner and each of the three sums repeat the walk, so
 * a loop should take the collection once.
 */
#include "claimform/clsCL1FeeEarnerGroup.h"

#include <cstdint>
#include <limits>

#include "claimform/clsCL1FeeEarner.h"
#include "claimform/clsCL1Form.h"

namespace qv {
namespace {

// Clamps the 64-bit sum, since the cast could not hold it where long has 32 bits, as on Windows:
// 2,147,483,000 + 1,000 gives 2,147,483,647. Callers clamp after the last addition, so
// intermediate sums are not cut.
long Within32Bits(std::int64_t sum) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<long>(sum > kMax ? kMax : sum < kMin ? kMin : sum);
}

}  // namespace

std::vector<std::shared_ptr<clsCL1FeeEarner>> clsCL1FeeEarnerGroup::FeeEarnersCollection() const {
  std::vector<std::shared_ptr<clsCL1FeeEarner>> out;
  const clsCL1Form* form = clsCL1Form::OfDocument(node_.Document().get());
  if (!form) return out;
  const std::string id = UniqueID();
  for (const auto& feeEarner : form->FeeEarnersCollection())
    if (feeEarner->GroupUniqueID() == id) out.push_back(feeEarner);
  return out;
}

std::shared_ptr<clsCL1FeeEarner> clsCL1FeeEarnerGroup::FeeEarner(long index) const {
  const auto feeEarners = FeeEarnersCollection();
  if (index < 1 || index > static_cast<long>(feeEarners.size())) return nullptr;
  return feeEarners[static_cast<std::size_t>(index - 1)];
}

long clsCL1FeeEarnerGroup::Calls() const {
  std::int64_t sum = 0;
  for (const auto& feeEarner : FeeEarnersCollection()) sum += feeEarner->Calls();
  return Within32Bits(sum);
}

long clsCL1FeeEarnerGroup::LettersIn() const {
  std::int64_t sum = 0;
  for (const auto& feeEarner : FeeEarnersCollection()) sum += feeEarner->LettersIn();
  return Within32Bits(sum);
}

long clsCL1FeeEarnerGroup::LettersOut() const {
  std::int64_t sum = 0;
  for (const auto& feeEarner : FeeEarnersCollection()) sum += feeEarner->LettersOut();
  return Within32Bits(sum);
}

}  // namespace qv
