/*
 * Lists the fee earner groups at work in a part, each with its rates for that part, as rows in one
 * column. A group counts as at work as soon as one of its fee earners is in use in the part, and
 * groups appear in the user's order. Rows are appended to the grid as the groups are visited, and
 * the bill's additional detail closes each call.
 */
#include "preview/mdExportPreviewDrawRatesApplied.h"

#include <string>

#include "model/values/Money.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/billtools/mdUniqueIDInUseInPart.h"
#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {

namespace {

// A rate beyond the range of money is not skipped: its overflow stops the
// preview, which reports it.
void RateRow(PreviewGrid& grid, long lCol, const char* label, Money rate) {
  // A zero or negative rate adds no row, so no label is left without a figure.
  if (rate <= Money()) return;
  PreviewAddRow(grid, false);
  PreviewSetText(grid, lCol, label + rate.ToCurrency(2), {.align = PreviewAlign::WordWrap});
}

}  // namespace

void DrawRatesApplied(PreviewGrid& grid, const clsPROBill& bill, const clsPROPart& part, long lCol) {
  const std::string partID = part.UniqueID();
  // Fetched once before the loop, as every group searches the same fee earners for its members.
  const auto feeEarners = bill.FeeEarnersCollection();
  for (const auto& group : bill.FeeEarnerGroupsList().InUserOrder()) {
    const std::string groupID = group->UniqueID();
    bool used = false;
    for (const auto& fe : feeEarners) {
      if (fe->GroupUniqueID() != groupID) continue;
      // One member in use is enough, so the search ends at the first.
      if (UniqueIDInUseInPart(bill, fe->UniqueID(), part)) {
        used = true;
        break;
      }
    }
    // An unused group is left before its first row is added, so it leaves no gap.
    if (!used) continue;

    std::string line = group->Name();
    if (!group->OmitReferenceFromBill()) line += " (" + group->Reference() + ")";
    PreviewAddRow(grid, true);
    PreviewSetText(grid, lCol, std::move(line), {.align = PreviewAlign::WordWrap, .underline = true});

    // A group without rates for the part shows its line alone.
    const auto rates = group->RateSetByPartUniqueID(partID);
    if (!rates) continue;
    RateRow(grid, lCol, "Hourly Rate: ", rates->HourlyRateValue());
    // The test comes after the hourly rate, so that rate is shown either way and only the six
    // below are dropped.
    if (bill.IncludeHourlyRateOnly()) continue;
    RateRow(grid, lCol, "Letters In: ", rates->LettersInRateValue());
    RateRow(grid, lCol, "Letters Out: ", rates->LettersOutRateValue());
    RateRow(grid, lCol, "Telephone Calls: ", rates->CallsRateValue());
    RateRow(grid, lCol, "Advocacy: ", rates->AdvocacyRateValue());
    RateRow(grid, lCol, "Counsel: ", rates->CounselRateValue());
    RateRow(grid, lCol, "Travel and Waiting: ", rates->TravelAndWaitingRateValue());
  }
  // This stands outside the group loop: the detail appears once per call, even when no group was
  // listed, and so once for each part when called part by part.
  const std::string extra = bill.AdditionalRatesAppliedDetail();
  if (!extra.empty()) {
    PreviewAddRow(grid, true);
    PreviewSetText(grid, lCol, extra, {.align = PreviewAlign::WordWrap});
  }
}

}  // namespace qv
