#include "model/mdUniqueIDInUseInPart.h"

#include "model/clsPROBill.h"
#include "model/clsPROPart.h"
#include "model/mdUniqueIDInUseInBill.h"
#include "services/ProgramContext.h"

namespace qv {

bool UniqueIDInUseInPart(const clsPROBill& bill, std::string_view uniqueID, const clsPROPart& part) {
  const long n = CountUniqueIDReferences(part.XMLNode().Raw(), uniqueID) -
                 UnusedCommsCounterReferences(bill, part, uniqueID);
  return n > 0;
}

bool UniqueIDInUseInPart(std::string_view uniqueID, const clsPROPart& part) {
  const auto& bill = CurrentBill();
  if (!bill) return CountUniqueIDReferences(part.XMLNode().Raw(), uniqueID) > 0;
  return UniqueIDInUseInPart(*bill, uniqueID, part);
}

}  // namespace qv
