#include "model/billtools/mdMergeParts.h"

#include "model/entities/clsPROPart.h"
#include "model/document/mdCollectionOrder.h"
#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"
#include "model/billtools/mdGeneratePartyByName.h"
#include "model/document/mdXMLCloneNode.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {
namespace {

// Both enhancement links of a copied attendance or documents item, matched
// in the destination.
template <class Item>
void RelinkEnhancements(Item& copy, const clsPROPart& source, clsPROPart& destination) {
  copy.EnhancementUniqueID(GenerateEnhancementByNameAndRate(copy.EnhancementUniqueID(), source, destination));
  copy.CLSScheduleEnhancementUniqueID(
      GenerateEnhancementByNameAndRate(copy.CLSScheduleEnhancementUniqueID(), source, destination));
}

// Walks a source list from its last item to its first, showing the phase
// counting down, and hands each item to copy. The list is taken as it was
// at the start, so adding to the destination never disturbs the walk.
template <class T, class Copy>
void CopyLastToFirst(const std::vector<std::shared_ptr<T>> items, const char* phase, Copy copy) {
  const long count = static_cast<long>(items.size());
  for (long i = count; i >= 1; --i) {
    SetProgress(i, count, phase, true);
    copy(*items[static_cast<std::size_t>(i - 1)]);
  }
}

// Copies into a list kept in the user's order. The destination's own items
// are numbered 1 to n once, first; each copy is then added with the next
// number, so it stands after everything before it without renumbering the
// list at every copy.
template <class T, class Add, class Finish>
void CopyIntoUserOrder(const std::vector<std::shared_ptr<T>>& source, const StoredList<T>& destination,
                       const char* phase, Add add, Finish finish) {
  if (source.empty()) return;
  ReOrderCustomOrderedCollection(destination.Collection());
  CopyLastToFirst(source, phase, [&](const T& item) {
    const auto copy = add();
    CloneNode(item.XMLNode(), copy->XMLNode());
    finish(*copy);
  });
}

template <class T>
void NothingMore(T&) {}

void MergeChronology(const clsPROPart& source, clsPROPart& destination) {
  CopyLastToFirst(source.ChronologyStepsCollection(), "Merging Chronology", [&](const clsPROChronologyStep& step) {
    const auto copy = destination.AddChronologyStep();
    CloneNode(step.XMLNode(), copy->XMLNode());
    copy->LoadElements();
    for (const auto& attendance : copy->AttendancesCollection()) RelinkEnhancements(*attendance, source, destination);
  });
  ReOrderDateSortedCollection(destination.ChronologyStepsCollection());
}

void MergeParties(const clsPROPart& source, clsPROPart& destination) {
  const auto parties = source.PartiesCollection();
  const long count = static_cast<long>(parties.size());
  for (long i = 1; i <= count; ++i) {
    SetProgress(i, count, "Merging Parties", false);
    const clsPROParty& party = *parties[static_cast<std::size_t>(i - 1)];

    // The date sort depends only on the list and its dates, so one sort
    // after the last copy gives the order that sorting after each would.
    const auto attendances = party.AttendancesCollection();
    if (!attendances.empty()) {
      const auto target = GeneratePartyByName(party, source, destination);
      for (auto it = attendances.rbegin(); it != attendances.rend(); ++it) {
        const auto copy = target->AddAttendance();
        CloneNode((*it)->XMLNode(), copy->XMLNode());
        RelinkEnhancements(*copy, source, destination);
      }
      ReOrderDateSortedCollection(target->AttendancesCollection());
    }

    const auto disbursements = party.DisbursementsCollection();
    if (!disbursements.empty()) {
      const auto target = GeneratePartyByName(party, source, destination);
      ReOrderCustomOrderedCollection(target->DisbursementsCollection());
      for (auto it = disbursements.rbegin(); it != disbursements.rend(); ++it) {
        const auto copy = target->AddDisbursement();
        CloneNode((*it)->XMLNode(), copy->XMLNode());
      }
    }

    const auto counters = party.CommsCountersCollection();
    for (const auto& counter : counters) {
      const auto target = GeneratePartyByName(party, source, destination);
      auto into = target->CommsCounterByFeeEarnerUniqueID(counter->FeeEarnerUniqueID());
      if (!into) {
        // Every party holds a counter for every fee earner; where a file
        // lacks one, the counts are kept in a counter made for them.
        into = target->AddCommsCounter();
        into->FeeEarnerUniqueID(counter->FeeEarnerUniqueID());
      }
      into->Calls(into->Calls() + counter->Calls());
      into->LettersIn(into->LettersIn() + counter->LettersIn());
      into->LettersOut(into->LettersOut() + counter->LettersOut());
      into->AddBulkCombinedTime(counter->CombinedTime());
    }
  }
  ReOrderCustomOrderedCollection(destination.PartiesCollection());
}

}  // namespace

void MergeParts(const clsPROPart& oSourcePart, clsPROPart& oDestinationPart) {
  const clsPROPart& source = oSourcePart;
  clsPROPart& destination = oDestinationPart;
  WriteLog("Begin Merge Parts");

  MergeChronology(source, destination);
  MergeParties(source, destination);

  CopyLastToFirst(source.DocumentsItemsCollection(), "Merging Documents", [&](const clsPRODocumentsItem& item) {
    const auto copy = destination.AddDocumentsItem();
    CloneNode(item.XMLNode(), copy->XMLNode());
    RelinkEnhancements(*copy, source, destination);
  });
  ReOrderDateSortedCollection(destination.DocumentsItemsCollection());

  CopyIntoUserOrder(source.OtherDisbursementsCollection(), destination.OtherDisbursementsList(),
                    "Merging Other Disbursements", [&] { return destination.AddOtherDisbursement(); },
                    NothingMore<clsPRODisbursement>);
  CopyIntoUserOrder(source.OtherWorkAttendancesCollection(), destination.OtherWorkAttendancesList(),
                    "Merging Other Work Attendances", [&] { return destination.AddOtherWorkAttendance(); },
                    [&](clsPROAttendance& copy) { RelinkEnhancements(copy, source, destination); });
  CopyIntoUserOrder(source.OtherWorkDisbursementsCollection(), destination.OtherWorkDisbursementsList(),
                    "Merging Other Work Disbursements", [&] { return destination.AddOtherWorkDisbursement(); },
                    NothingMore<clsPRODisbursement>);
  // The merge command deletes the source part afterwards, so its other-work
  // bulk items are carried like the rest of its other work.
  CopyIntoUserOrder(source.OtherWorkBulkProfitCostsItemsCollection(),
                    destination.OtherWorkBulkProfitCostsItemsList(), "Merging Other Work Bulk Profit Costs",
                    [&] { return destination.AddOtherWorkBulkProfitCostsItem(); },
                    NothingMore<clsPROBulkProfitCostsItem>);

  WriteLog("End Merge Parts");
}

}  // namespace qv
