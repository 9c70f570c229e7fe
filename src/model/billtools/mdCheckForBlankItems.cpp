/*
 * Finds entries whose time or amount reads as zero and reports them part by part. BlankItemLines
 * builds the text for one part from counts made by CountIf, and CheckForBlankItems shows one
 * notice for each part whose text is not empty. Nothing in the bill is changed.
 */
#include "model/billtools/mdCheckForBlankItems.h"

#include <algorithm>
#include <stdexcept>

#include "model/values/Money.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdTimeFormatting.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"

namespace qv {
namespace {

// A value is blank when it reads as 0; one too large to hold is not blank,
// and does not stop the check.
template <class Read>
bool ReadsAsZero(Read read) {
  try {
    // Compares with a value-initialised object of whatever type the reader returns, so the same
    // test serves times and money.
    return read() == decltype(read())();
  } catch (const std::overflow_error&) {
    return false;
  }
}

template <class T, class Test>
long CountIf(const std::vector<std::shared_ptr<T>>& items, Test test) {
  return static_cast<long>(std::count_if(items.begin(), items.end(), [&](const auto& item) { return test(*item); }));
}

bool TimeIsNothing(const auto& item) { return ReadsAsZero([&] { return item.TTimeValue(); }); }
// Both figures must be zero: a disbursement of 0 with VAT of 20 is not blank, nor is one whose
// amount is too large to read.
bool AmountIsNothing(const clsPRODisbursement& item) {
  return ReadsAsZero([&] { return item.AmountValue(); }) && ReadsAsZero([&] { return item.VATValue(); });
}

// A count of zero leaves the text untouched, which is why empty text can stand for a part without
// blanks.
void AddLine(std::string& lines, const char* label, long count) {
  if (count > 0) lines += label + std::to_string(count) + "\r\n";
}

}  // namespace

std::string BlankItemLines(const clsPROPart& part) {
  std::string lines;
  long groups = 0;
  // A part that belongs to no bill has no groups to check, so its rate count stays at 0.
  if (const clsPROBill* bill = part.OwnerBill()) {
    for (const auto& group : bill->FeeEarnerGroupsCollection()) {
      // A group with no rate set for the part has no hourly rate for it.
      const auto rateSet = group->RateSetByPartUniqueID(part.UniqueID());
      // The missing rate set is tested first, so the rate is read only when there is one.
      if (!rateSet || ReadsAsZero([&] { return rateSet->HourlyRateValue(); })) ++groups;
    }
  }
  AddLine(lines, "Fee Earner Group Hourly Rates: ", groups);

  // Counts are made for each step, not for the whole part: two steps with 2 and 1 blank
  // attendances give two lines with the same label, not one line of 3.
  for (const auto& step : part.ChronologyStepsCollection()) {
    AddLine(lines, "Chronology Attendances: ",
            CountIf(step->AttendancesCollection(), [](const clsPROAttendance& a) { return TimeIsNothing(a); }));
    AddLine(lines, "Chronology Disbursements: ", CountIf(step->DisbursementsCollection(), AmountIsNothing));
    AddLine(lines, "Chronology Success Fees: ",
            CountIf(step->SuccessFeesCollection(),
                    [](const clsPROSuccessFee& f) { return ReadsAsZero([&] { return f.BaseCostsValue(); }); }));
  }
  // Likewise one set of lines for each party, without its name.
  for (const auto& party : part.PartiesCollection()) {
    AddLine(lines, "Party Attendances: ",
            CountIf(party->AttendancesCollection(), [](const clsPROAttendance& a) { return TimeIsNothing(a); }));
    AddLine(lines, "Party Disbursements: ", CountIf(party->DisbursementsCollection(), AmountIsNothing));
  }
  AddLine(lines, "Document Items: ",
          CountIf(part.DocumentsItemsCollection(), [](const clsPRODocumentsItem& d) { return TimeIsNothing(d); }));
  AddLine(lines, "Other Disbursements: ", CountIf(part.OtherDisbursementsCollection(), AmountIsNothing));
  AddLine(lines, "Other Work Attendances: ",
          CountIf(part.OtherWorkAttendancesCollection(), [](const clsPROAttendance& a) { return TimeIsNothing(a); }));
  AddLine(lines, "Other Work Disbursements: ", CountIf(part.OtherWorkDisbursementsCollection(), AmountIsNothing));
  return lines;
}

void CheckForBlankItems(const clsPROBill& bill) {
  WriteLog("Begin Check for Blank Items");
  bool found = false;
  // The parts in the user's order, numbered 1 to n: every part is checked
  // once even where a file's order numbers have gaps or repeats.
  const auto parts = bill.PartsList().InUserOrder();
  // The number shown is the place in the user's order, so the third part is reported as Part 3
  // whatever its stored order number.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string lines = BlankItemLines(*parts[i]);
    if (lines.empty()) continue;
    found = true;
    ShowCustomMessage("Blank items in Part " + std::to_string(i + 1) + "\r\n\r\n" + lines, "Blank Items",
                      MessageButtons::OK, MessageCategory::Notice);
  }
  if (!found) ShowCustomMessage("No blank items found", "Blank Items", MessageButtons::OK, MessageCategory::Notice);
  WriteLog("End Check for Blank Items");
}

}  // namespace qv
