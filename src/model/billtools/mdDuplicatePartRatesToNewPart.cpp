#include "model/billtools/mdDuplicatePartRatesToNewPart.h"

#include "model/entities/clsPROBill.h"
#include "services/mdLog.h"

namespace qv {

void DuplicatePartRatesToNewPart(clsPROBill& bill, clsPROPart& newPart) {
  WriteLog("Begin Duplicate Part Rates To New Part");
  if (const auto previous = bill.PartByOrderID(newPart.OrderID() - 1)) {
    for (const auto& group : bill.FeeEarnerGroupsCollection()) {
      const auto from = group->RateSetByPartUniqueID(previous->UniqueID());
      const auto to = group->RateSetByPartUniqueID(newPart.UniqueID());
      // A group from a file that lacks one of the sets has nothing to copy.
      if (from && to) to->CopyRatesFrom(*from);
    }
  }
  WriteLog("End Duplicate Part Rates To New Part");
}

}  // namespace qv
