/*
 * Picks between a placeholder keyed on the group's unique ID and its bracketed reference, by how
 * the bill is organised.
 */
#include "generate/mdExportGenerateFeeEarnerGroupReferenceMarker.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {

std::string FeeEarnerGroupReferenceMarker(const clsPROBill& bill, const clsPROFeeEarnerGroup& group) {
  if (bill.OrganiseByFeeEarnerGroup()) return "###" + group.UniqueID() + "###";
  return " (" + group.Reference() + ")";
}

}  // namespace qv
