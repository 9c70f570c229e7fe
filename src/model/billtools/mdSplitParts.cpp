#include "model/billtools/mdSplitParts.h"

#include <functional>
#include <optional>

#include "model/billtools/mdGenerateChronologyStepByDate.h"
#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"
#include "model/billtools/mdGeneratePartyByName.h"
#include "model/document/mdCollectionOrder.h"
#include "model/document/mdXMLCloneNode.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/mdChronologyStepStatus.h"
#include "services/mdDateFunctions.h"
#include "services/mdSetProgress.h"

namespace qv {
namespace {

// Which work of the selected parts goes to the new part. Attendances,
// documents items and counters are judged by their fee earner (none when
// the bill does not hold it), disbursements by their own CLS flag, dated
// entries by their date text.
struct SplitRule {
  std::function<bool(const clsPROFeeEarner*)> feeEarner;
  bool clsDisbursements = false;
  std::function<bool(const std::string& date)> date;
};

// Both enhancement links of a moved attendance or documents item, matched
// in the new part.
template <class Item>
void RelinkEnhancements(Item& item, const clsPROPart& source, clsPROPart& target) {
  item.EnhancementUniqueID(GenerateEnhancementByNameAndRate(item.EnhancementUniqueID(), source, target));
  item.CLSScheduleEnhancementUniqueID(
      GenerateEnhancementByNameAndRate(item.CLSScheduleEnhancementUniqueID(), source, target));
}

// Moves the entry at a position (from 1) of one list to the end of
// another: the new entry takes every field of the old one but its OrderID,
// then the old one is deleted.
template <class T>
std::shared_ptr<T> MoveEntry(StoredList<T>& from, long index, StoredList<T>& to) {
  const auto entry = from.Item(index);
  auto moved = to.Add();
  CloneNode(entry->XMLNode(), moved->XMLNode());
  from.Delete(index);
  return moved;
}

// Walks a list from its last entry to its first, showing the phase counting
// down, and hands each position to `visit`, which may delete the entry at
// it (the entries before it keep their positions).
template <class T, class Visit>
void WalkLastToFirst(const StoredList<T>& list, const char* phase, Visit visit) {
  const long count = list.Count();
  for (long i = count; i >= 1; --i) {
    SetProgress(i, count, phase, true);
    visit(i);
  }
}

template <class T, class Visit>
void WalkFirstToLast(const StoredList<T>& list, const char* phase, Visit visit) {
  const long count = list.Count();
  for (long i = 1; i <= count; ++i) {
    SetProgress(i, count, phase, false);
    visit(i);
  }
}

// Moves from a list kept in the user's order each entry that `goes`, last
// first, renumbering both lists after each move so that every moved entry
// is appended after what the new part's list already holds.
template <class T, class Goes, class After>
void MoveInUserOrder(StoredList<T>& from, StoredList<T>& to, const char* phase, Goes goes, After after) {
  WalkLastToFirst(from, phase, [&](long i) {
    if (!goes(*from.Item(i))) return;
    auto moved = MoveEntry(from, i, to);
    after(*moved);
    ReOrderCustomOrderedCollection(from.Collection());
    ReOrderCustomOrderedCollection(to.Collection());
  });
}

template <class T>
void NothingMore(T&) {}

bool IsAttendanceMoving(const SplitRule& rule, const clsPROAttendance& attendance) {
  if (rule.date) return rule.date(attendance.dDate());
  const auto feeEarner = attendance.FeeEarner();
  return rule.feeEarner(feeEarner.get());
}

// Date mode: every step dated on or after the split date moves whole, its
// items with it.
void MoveWholeSteps(clsPROPart& part, clsPROPart& target, const SplitRule& rule) {
  auto& steps = part.ChronologyStepsList();
  WalkLastToFirst(steps, "Splitting Chronology", [&](long i) {
    const auto step = steps.Item(i);
    if (!rule.date(step->dDate())) return;
    auto moved = target.AddChronologyStep();
    CloneNode(step->XMLNode(), moved->XMLNode());
    moved->LoadElements();
    part.DeleteChronologyStep(i);
    const auto& attendances = moved->AttendancesCollection();
    for (auto it = attendances.rbegin(); it != attendances.rend(); ++it) RelinkEnhancements(**it, part, target);
  });
}

// CLS and group modes: a step's moving attendances (and, by CLS, its CLS
// disbursements) go to the new part's step of the same date. A step whose
// counted work has all gone is deleted, unless it holds bulk profit-costs
// items, which would be lost with it; a step that held no counted work to
// begin with is never deleted.
void MoveStepEntries(clsPROPart& part, clsPROPart& target, const SplitRule& rule) {
  auto& steps = part.ChronologyStepsList();
  WalkLastToFirst(steps, "Splitting Chronology", [&](long i) {
    const auto step = steps.Item(i);
    const long statusBefore = ChronologyStepStatus(*step);
    auto& attendances = step->AttendancesList();
    for (long a = attendances.Count(); a >= 1; --a) {
      if (!IsAttendanceMoving(rule, *attendances.Item(a))) continue;
      const auto into = GenerateChronologyStepByDate(*step, target);
      auto moved = MoveEntry(attendances, a, into->AttendancesList());
      RelinkEnhancements(*moved, part, target);
      ReOrderCustomOrderedCollection(into->AttendancesCollection());
      ReOrderCustomOrderedCollection(attendances.Collection());
    }
    if (rule.clsDisbursements) {
      auto& disbursements = step->DisbursementsList();
      for (long d = disbursements.Count(); d >= 1; --d) {
        if (!disbursements.Item(d)->CLS()) continue;
        const auto into = GenerateChronologyStepByDate(*step, target);
        MoveEntry(disbursements, d, into->DisbursementsList());
        ReOrderCustomOrderedCollection(into->DisbursementsCollection());
        ReOrderCustomOrderedCollection(disbursements.Collection());
      }
    }
    if (statusBefore != 0 && ChronologyStepStatus(*step) == 0 && step->BulkProfitCostsItemsCollection().empty())
      part.DeleteChronologyStep(i);
  });
}

// The counts of a counter whose fee earner's work moves are added to the
// counter of the same fee earner in the new part's party of the same name;
// the source counter is then reset.
void MoveCounts(const clsPROBill& bill, clsPROParty& party, clsPROPart& part, clsPROPart& target,
                const SplitRule& rule) {
  for (const auto& counter : party.CommsCountersCollection()) {
    const auto feeEarner = bill.FeeEarnerByUniqueID(counter->FeeEarnerUniqueID());
    if (!rule.feeEarner(feeEarner.get())) continue;
    const auto into = GeneratePartyByName(party, part, target);
    auto intoCounter = into->CommsCounterByFeeEarnerUniqueID(counter->FeeEarnerUniqueID());
    if (!intoCounter) {
      // Every party holds a counter for every fee earner; where a file
      // lacks one, the counts are kept in a counter made for them.
      intoCounter = into->AddCommsCounter();
      intoCounter->FeeEarnerUniqueID(counter->FeeEarnerUniqueID());
    }
    intoCounter->Calls(intoCounter->Calls() + counter->Calls());
    intoCounter->LettersIn(intoCounter->LettersIn() + counter->LettersIn());
    intoCounter->LettersOut(intoCounter->LettersOut() + counter->LettersOut());
    intoCounter->AddBulkCombinedTime(counter->CombinedTime());
    counter->ResetToZero();
  }
}

void MoveParties(const clsPROBill& bill, clsPROPart& part, clsPROPart& target, const SplitRule& rule) {
  auto& parties = part.PartiesList();
  WalkFirstToLast(parties, "Splitting Parties", [&](long p) {
    clsPROParty& party = *parties.Item(p);
    auto& attendances = party.AttendancesList();
    for (long a = attendances.Count(); a >= 1; --a) {
      if (!IsAttendanceMoving(rule, *attendances.Item(a))) continue;
      const auto into = GeneratePartyByName(party, part, target);
      auto moved = MoveEntry(attendances, a, into->AttendancesList());
      RelinkEnhancements(*moved, part, target);
      ReOrderDateSortedCollection(into->AttendancesCollection());
      ReOrderDateSortedCollection(attendances.Collection());
    }
    if (rule.clsDisbursements) {
      auto& disbursements = party.DisbursementsList();
      for (long d = disbursements.Count(); d >= 1; --d) {
        if (!disbursements.Item(d)->CLS()) continue;
        const auto into = GeneratePartyByName(party, part, target);
        MoveEntry(disbursements, d, into->DisbursementsList());
        ReOrderCustomOrderedCollection(into->DisbursementsCollection());
        ReOrderCustomOrderedCollection(disbursements.Collection());
      }
    }
    if (!rule.date) MoveCounts(bill, party, part, target, rule);
  });
  ReOrderCustomOrderedCollection(part.PartiesCollection());
  ReOrderCustomOrderedCollection(target.PartiesCollection());
}

void MoveDocuments(clsPROPart& part, clsPROPart& target, const SplitRule& rule) {
  auto& items = part.DocumentsItemsList();
  WalkLastToFirst(items, "Splitting Documents", [&](long i) {
    const auto& item = *items.Item(i);
    const bool goes = rule.date ? rule.date(item.dDate()) : rule.feeEarner(item.FeeEarner().get());
    if (!goes) return;
    auto moved = MoveEntry(items, i, target.DocumentsItemsList());
    RelinkEnhancements(*moved, part, target);
  });
  ReOrderDateSortedCollection(part.DocumentsItemsCollection());
  ReOrderDateSortedCollection(target.DocumentsItemsCollection());
}

void SplitPart(const clsPROBill& bill, clsPROPart& part, clsPROPart& target, const SplitRule& rule) {
  if (rule.date)
    MoveWholeSteps(part, target, rule);
  else
    MoveStepEntries(part, target, rule);
  ReOrderDateSortedCollection(part.ChronologyStepsCollection());
  ReOrderDateSortedCollection(target.ChronologyStepsCollection());

  MoveParties(bill, part, target, rule);
  MoveDocuments(part, target, rule);
  if (rule.date) return;

  const auto clsDisbursement = [](const clsPRODisbursement& d) { return d.CLS(); };
  if (rule.clsDisbursements)
    MoveInUserOrder(part.OtherDisbursementsList(), target.OtherDisbursementsList(), "Splitting Other Disbursements",
                    clsDisbursement, NothingMore<clsPRODisbursement>);
  MoveInUserOrder(
      part.OtherWorkAttendancesList(), target.OtherWorkAttendancesList(), "Splitting Other Work Attendances",
      [&](const clsPROAttendance& a) { return IsAttendanceMoving(rule, a); },
      [&](clsPROAttendance& moved) { RelinkEnhancements(moved, part, target); });
  if (rule.clsDisbursements)
    MoveInUserOrder(part.OtherWorkDisbursementsList(), target.OtherWorkDisbursementsList(),
                    "Splitting Other Work Disbursements", clsDisbursement, NothingMore<clsPRODisbursement>);
}

std::shared_ptr<clsPROPart> Split(clsPROBill& bill, const SplitSelection& selected, const std::string& description,
                                  const SplitRule& rule) {
  if (selected.empty() || !selected.front()) return nullptr;
  auto target = bill.AddPart();
  target->VAT(selected.front()->VAT());
  target->VATRate(std::string_view(selected.front()->VATRate()));
  target->Description(description);
  for (const auto& part : selected)
    if (part && part != target) SplitPart(bill, *part, *target, rule);
  return target;
}

}  // namespace

std::shared_ptr<clsPROPart> SplitByDate(clsPROBill& bill, const SplitSelection& selected,
                                        const std::string& splitDate) {
  const std::optional<LocalDateTime> from = ParseDate(splitDate);
  SplitRule rule;
  rule.feeEarner = [](const clsPROFeeEarner*) { return false; };
  // An entry moves when it falls on or after the split day; an entry or a
  // split date that is not a date leaves the entry where it is.
  rule.date = [from](const std::string& date) {
    if (!from) return false;
    const auto when = ParseDate(date);
    return when && CompareDates(*when, *from) != 0;
  };
  return Split(bill, selected, "New Part Generated by 'Split by Date'", rule);
}

std::shared_ptr<clsPROPart> SplitByCLSInterPartes(clsPROBill& bill, const SplitSelection& selected) {
  SplitRule rule;
  rule.feeEarner = [](const clsPROFeeEarner* feeEarner) {
    if (!feeEarner) return false;
    const auto group = feeEarner->Group();
    return group && group->CLS();
  };
  rule.clsDisbursements = true;
  return Split(bill, selected, "New Part Generated by 'Split by CLS / IP' - CLS Items", rule);
}

std::shared_ptr<clsPROPart> SplitByFeeEarnerGroup(clsPROBill& bill, const SplitSelection& selected,
                                                  const std::string& groupUniqueID) {
  const auto group = bill.FeeEarnerGroupByUniqueID(groupUniqueID);
  const std::string reference = group ? group->Reference() : std::string();
  SplitRule rule;
  rule.feeEarner = [group](const clsPROFeeEarner* feeEarner) {
    return group && feeEarner && feeEarner->GroupUniqueID() == group->UniqueID();
  };
  return Split(bill, selected, "New Part Generated by 'Split by Fee Earner' - " + reference, rule);
}

}  // namespace qv
