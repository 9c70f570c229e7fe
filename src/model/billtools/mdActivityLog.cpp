/*
 * Adds an item to the bill's log first, then fills in its stamp, user name and text through the
 * returned pointer.
 */
#include "model/billtools/mdActivityLog.h"

#include <cstdlib>

#include "model/entities/clsPROBill.h"
#include "services/mdStamp.h"
#include "services/mdUsername.h"

namespace qv {

void AddActivityLogEntry(clsPROBill& bill, const std::string& text) {
  const auto item = bill.AddActivityLogItem();
  item->Stamp(std::strtol(GenerateStamp().c_str(), nullptr, 10));
  item->Username(GetUsername());
  item->Text(text);
}

}  // namespace qv
