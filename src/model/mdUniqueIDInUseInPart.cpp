/*
 * Tells whether a unique ID is still referenced within a part's XML once the references that
 * UnusedCommsCounterReferences reports have been subtracted.
 */
#include "model/mdUniqueIDInUseInPart.h"

#include "model/clsPROBill.h"
#include "model/clsPROPart.h"
#include "model/mdUniqueIDInUseInBill.h"

namespace qv {

bool UniqueIDInUseInPart(const clsPROBill& bill, std::string_view uniqueID, const clsPROPart& part) {
  const long n = CountUniqueIDReferences(part.XMLNode().Raw(), uniqueID) -
                 UnusedCommsCounterReferences(bill, part, uniqueID);
  return n > 0;
}

}  // namespace qv
