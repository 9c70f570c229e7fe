/*
 * Answers the in-use question for one part; nothing is set aside for a definition, so one match
 * beyond the empty counters is enough.
 */
#include "model/billtools/mdUniqueIDInUseInPart.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"

namespace qv {

bool UniqueIDInUseInPart(const clsPROBill& bill, std::string_view uniqueID, const clsPROPart& part) {
  const long n = CountUniqueIDReferences(part.XMLNode().Raw(), uniqueID) -
                 UnusedCommsCounterReferences(bill, part, uniqueID);
  return n > 0;
}

}  // namespace qv
