/*
 * Lets a section open when the current bill has at least one fee earner, and otherwise explains in
 * a message box what to add and where.
 */
#include "app/mdEnsureBillContainsFeeEarners.h"

#include "app/ProgramBill.h"
#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"

namespace qv {

bool EnsureBillContainsFeeEarners(const std::string& sectionName) {
  WriteLog("Begin Ensure Bill Contains Fee Earners");
  const auto& bill = CurrentBill();
  // With no bill open the count is 0, so that case gets the same message and the same false.
  const std::size_t count = bill ? bill->FeeEarnersCollection().size() : 0;
  if (count == 0) {
    ShowCustomMessage("To enter the " + sectionName +
                          " section, the Bill must contain at least one Fee Earner and one Fee Earner Group.\r\n\r\n"
                          "These items can be added in the Fee Earners / Rates section in Bill Options.",
                      "Fee Earner Required", MessageButtons::OK, MessageCategory::Error);
  }
  WriteLog("End Ensure Bill Contains Fee Earners");
  return count > 0;
}

}  // namespace qv
