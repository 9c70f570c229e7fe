/*
 * Decides whether an ID is still used in a bill by comparing texts, not by following typed links.
 * UniqueIDInUseInBill counts the texts equal to the ID in the bill's XML, takes off the
 * communications counters that count nothing, and compares the rest with the one text that defines
 * the ID. Both counts must be taken from the same state of the bill.
 */
#include "model/billtools/mdUniqueIDInUseInBill.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {

long CountUniqueIDReferences(pugi::xml_node root, std::string_view uniqueID) {
  if (!root || uniqueID.empty()) return 0;
  long count = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    // A text child, or the text a parsed element holds itself.
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_element) && uniqueID == node.value())
      ++count;
    // Goes down first, then along, and climbs only from a node with no next sibling. The climb
    // ends at root, so root's own siblings are not counted.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return count;
}

namespace {

long UnusedCounters(const clsPROPart& part, std::string_view feeEarnerID) {
  long unused = 0;
  for (const auto& party : part.PartiesCollection()) {
    const auto counter = party->CommsCounterByFeeEarnerUniqueID(feeEarnerID);
    // One count above zero makes the counter a real use; its recorded time is not looked at.
    if (counter && counter->Calls() == 0 && counter->LettersIn() == 0 && counter->LettersOut() == 0)
      ++unused;
  }
  return unused;
}

}  // namespace

long UnusedCommsCounterReferences(const clsPROBill& bill, std::string_view uniqueID) {
  if (uniqueID.empty() || !bill.FeeEarnerByUniqueID(uniqueID)) return 0;
  long unused = 0;
  for (const auto& part : bill.PartsCollection()) unused += UnusedCounters(*part, uniqueID);
  return unused;
}

long UnusedCommsCounterReferences(const clsPROBill& bill, const clsPROPart& part, std::string_view uniqueID) {
  if (uniqueID.empty() || !bill.FeeEarnerByUniqueID(uniqueID)) return 0;
  return UnusedCounters(part, uniqueID);
}

bool UniqueIDInUseInBill(const clsPROBill& bill, std::string_view uniqueID) {
  // A fee earner with empty counters in three parties and no work gives 4 - 3 = 1, not in use; one
  // attendance makes it 2, in use.
  const long n = CountUniqueIDReferences(bill.XMLNode().Raw(), uniqueID) -
                 UnusedCommsCounterReferences(bill, uniqueID);
  // The element that defines the ID counts once.
  return n > 1;
}

}  // namespace qv
