/*
 * Manages the nine stored lists that hold a part's work and derives its caption and estimated
 * time. Adding and deleting mostly pass straight to the list concerned. Enhancements and parties
 * also need the owning bill, the first for a unique ID and the second for its fee earners, so both
 * check for a bill and still work without one.
 */
#include "model/entities/clsPROPart.h"

#include <cstdint>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdCommsCounterGenerators.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {

// Every list member of the part is rendered here. A new list needs its own call, or it would not
// be rebuilt when the element changes.
void clsPROPart::LoadElements() {
  RenderChronologySteps();
  RenderParties();
  RenderDocumentsItems();
  RenderOtherDisbursements();
  RenderOtherWorkAttendances();
  RenderOtherWorkDisbursements();
  RenderOtherWorkBulkProfitCostsItems();
  RenderEnhancements();
  RenderSplitParties();
}

std::shared_ptr<clsPROChronologyStep> clsPROPart::AddChronologyStep(const XmlNode* templateNode) {
  return chronologySteps_.Add(templateNode);
}

// The index is a position counted from 1, not an OrderID.
void clsPROPart::DeleteChronologyStep(long index) { chronologySteps_.Delete(index); }

std::shared_ptr<clsPRODocumentsItem> clsPROPart::AddDocumentsItem() { return documentsItems_.Add(); }

void clsPROPart::DeleteDocumentsItem(long index) { documentsItems_.Delete(index); }

std::shared_ptr<clsPRODisbursement> clsPROPart::AddOtherDisbursement() { return otherDisbursements_.Add(); }

void clsPROPart::DeleteOtherDisbursement(long index) { otherDisbursements_.Delete(index); }

std::shared_ptr<clsPROAttendance> clsPROPart::AddOtherWorkAttendance() { return otherWorkAttendances_.Add(); }

void clsPROPart::DeleteOtherWorkAttendance(long index) { otherWorkAttendances_.Delete(index); }

std::shared_ptr<clsPRODisbursement> clsPROPart::AddOtherWorkDisbursement() {
  return otherWorkDisbursements_.Add();
}

void clsPROPart::DeleteOtherWorkDisbursement(long index) { otherWorkDisbursements_.Delete(index); }

std::shared_ptr<clsPROBulkProfitCostsItem> clsPROPart::AddOtherWorkBulkProfitCostsItem() {
  return otherWorkBulkProfitCostsItems_.Add();
}

void clsPROPart::DeleteOtherWorkBulkProfitCostsItem(long index) { otherWorkBulkProfitCostsItems_.Delete(index); }

std::shared_ptr<clsPROEnhancement> clsPROPart::AddEnhancement() {
  clsPROBill* bill = OwnerBill();
  if (!bill) return enhancements_.Add();
  // No template node is given; the callable supplies the UniqueID from the bill, so it comes from
  // the same source as the bill's other generated IDs.
  return enhancements_.Add(nullptr, [bill] { return bill->GenerateUniqueID(); });
}

void clsPROPart::DeleteEnhancement(long index) { enhancements_.Delete(index); }

std::shared_ptr<clsPROParty> clsPROPart::AddParty() {
  auto party = parties_.Add();
  // The party is already in the list when its counters are made. Without a bill there are no fee
  // earners to count for, and the party is returned as the list made it.
  if (const clsPROBill* bill = OwnerBill()) GenerateCommsCountersForParty(*bill, *party);
  return party;
}

void clsPROPart::DeleteParty(long index) { parties_.Delete(index); }

std::shared_ptr<clsPROSplitParty> clsPROPart::AddSplitParty() { return splitParties_.Add(); }

void clsPROPart::DeleteSplitParty(long index) { splitParties_.Delete(index); }

std::vector<PropertyInfo> clsPROPart::DerivedProperties() {
  return {QV_DERIVED(clsPROPart, Text, InternalDescription), QV_DERIVED(clsPROPart, Text, TotalEstimatedTime)};
}

std::string clsPROPart::InternalDescription() const {
  std::string description = Description();
  // The fallback is only returned, never stored: with OrderID 3 and no description the caption is
  // "Part 3" while Description stays empty, so the caption follows a later renumbering.
  if (description.empty()) description = "Part " + std::to_string(OrderID());
  return description;
}

std::string clsPROPart::TotalEstimatedTime() const {
  // Adds up whole minutes and formats once at the end, so minutes carry into hours: estimated
  // items of "01:30" and "00:45" make 135 minutes, "02:15". Items not marked Estimated are left
  // out.
  std::int64_t minutes = 0;
  for (const auto& item : DocumentsItemsCollection())
    if (item->Estimated()) minutes += TimeToMinutes(item->TTime());
  return MinutesToTime(minutes);
}

}  // namespace qv
