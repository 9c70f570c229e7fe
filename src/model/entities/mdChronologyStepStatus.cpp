/*
 * Scans a step's attendances, disbursements and success fees into two flags that are only ever
 * raised, then packs them into one number.
 */
#include "model/entities/mdChronologyStepStatus.h"

#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {

long ChronologyStepStatus(const clsPROChronologyStep& oStep) {
  bool nonCLS = false;
  bool cls = false;
  for (const auto& attendance : oStep.AttendancesCollection()) {
    bool isCLS = false;
    if (const auto feeEarner = attendance->FeeEarner())
      if (const auto group = feeEarner->Group()) isCLS = group->CLS();
    (isCLS ? cls : nonCLS) = true;
  }
  for (const auto& disbursement : oStep.DisbursementsCollection()) (disbursement->CLS() ? cls : nonCLS) = true;
  if (!oStep.SuccessFeesCollection().empty()) nonCLS = true;
  // One CLS disbursement plus one success fee gives 1 + 2 = 3.
  return (nonCLS ? 1 : 0) + (cls ? 2 : 0);
}

}  // namespace qv
