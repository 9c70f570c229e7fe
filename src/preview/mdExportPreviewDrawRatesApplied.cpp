#include "preview/mdExportPreviewDrawRatesApplied.h"

#include <string>

#include "model/Money.h"
#include "model/clsPROBill.h"
#include "model/clsPROFeeEarner.h"
#include "model/clsPROFeeEarnerGroup.h"
#include "model/clsPROPart.h"
#include "model/clsPRORateSet.h"
#include "model/mdUniqueIDInUseInPart.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

// The rate's value, read as a stored rate is: its leading number.
Money RateValue(const std::string& text) {
  try {
    return Money::FromLeadingNumber(text);
  } catch (const std::exception&) {
    return Money();
  }
}

void RateRow(PreviewGrid& grid, long lCol, const char* label, const std::string& rate) {
  const Money value = RateValue(rate);
  if (value <= Money()) return;
  PreviewAddRow(grid, false);
  PreviewSetText(grid, lCol, label + value.ToCurrency(2), PreviewAlign::WordWrap, false, false);
}

}  // namespace

void DrawRatesApplied(PreviewGrid& grid, const clsPROBill& bill, const clsPROPart& part, long lCol) {
  const std::string partID = part.UniqueID();
  const auto feeEarners = bill.FeeEarnersCollection();
  for (const auto& group : bill.FeeEarnerGroupsList().InUserOrder()) {
    const std::string groupID = group->UniqueID();
    bool used = false;
    for (const auto& fe : feeEarners) {
      if (fe->GroupUniqueID() != groupID) continue;
      if (UniqueIDInUseInPart(bill, fe->UniqueID(), part)) {
        used = true;
        break;
      }
    }
    if (!used) continue;

    std::string line = group->Name();
    if (!group->OmitReferenceFromBill()) line += " (" + group->Reference() + ")";
    PreviewAddRow(grid, true);
    PreviewSetText(grid, lCol, std::move(line), PreviewAlign::WordWrap, false, true);

    // A group without rates for the part shows its line alone.
    const auto rates = group->RateSetByPartUniqueID(partID);
    if (!rates) continue;
    RateRow(grid, lCol, "Hourly Rate: ", rates->HourlyRate());
    if (bill.IncludeHourlyRateOnly()) continue;
    RateRow(grid, lCol, "Letters In: ", rates->LettersInRate());
    RateRow(grid, lCol, "Letters Out: ", rates->LettersOutRate());
    RateRow(grid, lCol, "Telephone Calls: ", rates->CallsRate());
    RateRow(grid, lCol, "Advocacy: ", rates->AdvocacyRate());
    RateRow(grid, lCol, "Counsel: ", rates->CounselRate());
    RateRow(grid, lCol, "Travel and Waiting: ", rates->TravelAndWaitingRate());
  }
  const std::string extra = bill.AdditionalRatesAppliedDetail();
  if (!extra.empty()) {
    PreviewAddRow(grid, true);
    PreviewSetText(grid, lCol, extra, PreviewAlign::WordWrap, false, false);
  }
}

}  // namespace qv
