/*
 * Writes the bill's narrative and the rates of the fee-earner groups that worked in each part.
 * DrawNarrative writes the whole block and calls DrawRatesApplied for each part, while
 * DrawRatesApplied can also be called alone for a single part. It filters the groups through
 * AtWorkInPart and passes their rates to RateLine. Text lands where the shared word object stands,
 * so the order of the calls is the order on the page.
 */
#include "word/mdExportWordNarrative.h"

#include <string>

#include "model/billtools/mdGetPartDescription.h"
#include "model/billtools/mdUniqueIDInUseInPart.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/values/Money.h"
#include "word/clsMSWord.h"

namespace qv {

namespace mdExportWordDrawNarrative {

// Repeats the two conditions that DrawNarrative tests for itself; a change to one must be made in
// the other, or callers will be told wrongly whether the block is there.
bool NarrativeBlockWritten(const clsPROBill& bill) {
  return !bill.Narrative().empty() || (bill.IncludeRatesApplied() && !bill.RatesAppliedInPartHeader());
}

void DrawNarrative(long lTabs, clsMSWord& word, const clsPROBill& bill) {
  const std::string narrative = bill.Narrative();
  if (!narrative.empty()) {
    word.AddRow(true);
    word.MoveColumns(lTabs);
    word.SetText(narrative, false, false, false, false);
  }
  // With both flags set the rates belong to the part headers, so the block ends after the
  // narrative.
  if (!bill.IncludeRatesApplied() || bill.RatesAppliedInPartHeader()) return;
  // The heading and each part's caption stand on the page of what they head.
  word.AddRow(true);
  word.MoveColumns(lTabs);
  word.SetText("Rates Applied", true, true, false, false);
  word.KeepWithNext();
  for (const auto& part : bill.PartsList().InUserOrder()) {
    word.AddRow(true);
    word.MoveColumns(lTabs);
    word.SetText(GetPartDescription(*part, false), false, true, false, false);
    word.KeepWithNext();
    mdExportWordDrawRatesApplied::DrawRatesApplied(word, bill, *part, lTabs);
  }
}

}  // namespace mdExportWordDrawNarrative

namespace mdExportWordDrawRatesApplied {

namespace {

// The test for a rate above zero comes before KeepWithNext, so a skipped rate does not touch the
// line before. With an hourly rate of 200, letters in at 0 and letters out at 20, the hourly line
// is kept with the letters out line.
void RateLine(clsMSWord& word, long lTabs, const char* label, const Money& rate) {
  if (rate <= Money()) return;
  // A grade's rates stand together under its name: the line before, the
  // name or a rate, is kept with this one.
  word.KeepWithNext();
  word.AddRow(false);
  word.MoveColumns(lTabs);
  word.SetText(label + rate.ToCurrency(2), false, false, false, false);
}

// One fee earner of the group in use in the part is enough; a group with no members, or whose
// members worked only in other parts, gives false.
bool AtWorkInPart(const clsPROBill& bill, const std::vector<std::shared_ptr<clsPROFeeEarner>>& feeEarners,
                  const std::string& groupID, const clsPROPart& part) {
  for (const auto& fe : feeEarners)
    if (fe->GroupUniqueID() == groupID && UniqueIDInUseInPart(bill, fe->UniqueID(), part)) return true;
  return false;
}

}  // namespace

void DrawRatesApplied(clsMSWord& word, const clsPROBill& bill, const clsPROPart& part, long lTabs) {
  const std::string partID = part.UniqueID();
  const auto feeEarners = bill.FeeEarnersCollection();
  const bool hourlyOnly = bill.IncludeHourlyRateOnly();
  for (const auto& group : bill.FeeEarnerGroupsList().InUserOrder()) {
    if (!AtWorkInPart(bill, feeEarners, group->UniqueID(), part)) continue;
    std::string line = group->Name();
    if (!group->OmitReferenceFromBill()) line += " (" + group->Reference() + ")";
    word.AddRow(true);
    word.MoveColumns(lTabs);
    word.SetText(line, false, true, false, false);

    // A bill from elsewhere may lack the group's rates for the part: the
    // name line stands alone.
    const auto rates = group->RateSetByPartUniqueID(partID);
    if (!rates) continue;
    RateLine(word, lTabs, "Hourly Rate: ", rates->HourlyRateValue());
    // This skips only the group's other rates; the remaining groups and the additional detail
    // still follow.
    if (hourlyOnly) continue;
    RateLine(word, lTabs, "Letters In: ", rates->LettersInRateValue());
    RateLine(word, lTabs, "Letters Out: ", rates->LettersOutRateValue());
    RateLine(word, lTabs, "Telephone Calls: ", rates->CallsRateValue());
    RateLine(word, lTabs, "Advocacy: ", rates->AdvocacyRateValue());
    RateLine(word, lTabs, "Counsel: ", rates->CounselRateValue());
    RateLine(word, lTabs, "Travel and Waiting: ", rates->TravelAndWaitingRateValue());
  }
  // Stands outside the loop over groups, so it is written even when no group worked in the part.
  // Called from DrawNarrative for 3 parts, it appears 3 times.
  const std::string extra = bill.AdditionalRatesAppliedDetail();
  if (!extra.empty()) {
    word.AddRow(true);
    word.MoveColumns(lTabs);
    word.SetText(extra, false, false, false, false);
  }
}

}  // namespace mdExportWordDrawRatesApplied
}  // namespace qv
