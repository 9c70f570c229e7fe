/*
 * Copies or moves entries of three kinds between parts through one loop, with a table of function
 * pointers supplying what differs by kind. The loop finds each entry in the source by its XML
 * element, adds a new entry to the target, clones the element into it, rebuilds nested lists where
 * the table asks, and re-points enhancement links through GenerateEnhancementByNameAndRate. A move
 * then deletes the source entry. Renumbering waits until the loop is over.
 */
#include "model/billtools/mdCopyEntriesToPart.h"

#include <algorithm>
#include <string>

#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"
#include "model/document/mdCollectionOrder.h"
#include "model/document/mdXMLCloneNode.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// The position (Index) of the entry whose element is node; 0 when none.
template <class T>
long PositionOf(const StoredList<T>& list, const XmlNode& node) {
  for (const auto& item : list.Collection())
    if (item->XMLNode() == node) return item->Index();
  return 0;
}

// Re-points one link to an enhancement of the source part at the target's
// enhancement of the same name and rate.
template <class Get, class Set>
void Relink(Get get, Set set, const clsPROPart& source, clsPROPart& target) {
  set(GenerateEnhancementByNameAndRate(get(), source, target));
}

// Link names an overloaded member, a getter without arguments and a setter with one, so it cannot
// be passed as a plain value; the macro wraps each call in a lambda. It relies on variables named
// source and target where it is used.
#define QV_RELINK(object, Link) \
  Relink([&] { return (object).Link(); }, [&](const std::string& id) { (object).Link(id); }, source, target)

template <class Item>
void RelinkTimedWork(Item& item, const clsPROPart& source, clsPROPart& target) {
  QV_RELINK(item, EnhancementUniqueID);
  QV_RELINK(item, CLSScheduleEnhancementUniqueID);
}

// The cast is unchecked and holds because the table pairs this function with AddChronologyStep.
// The walk finds attendances only once the copy's lists have been loaded.
void RelinkStep(StoredObject& entry, const clsPROPart& source, clsPROPart& target) {
  for (const auto& attendance : static_cast<clsPROChronologyStep&>(entry).AttendancesCollection())
    RelinkTimedWork(*attendance, source, target);
}

// Both links sit on the item itself, so no nested list has to be loaded first.
void RelinkDocumentsItem(StoredObject& entry, const clsPROPart& source, clsPROPart& target) {
  RelinkTimedWork(static_cast<clsPRODocumentsItem&>(entry), source, target);
}

// A party has links of its own for calls, letters in and letters out, each in an IP, a CLS and a
// CLSSchedule form, besides the two on each attendance.
void RelinkParty(StoredObject& entry, const clsPROPart& source, clsPROPart& target) {
  auto& party = static_cast<clsPROParty&>(entry);
  QV_RELINK(party, IPCallsEnhancementUniqueID);
  QV_RELINK(party, CLSCallsEnhancementUniqueID);
  QV_RELINK(party, CLSScheduleCallsEnhancementUniqueID);
  QV_RELINK(party, IPLettersInEnhancementUniqueID);
  QV_RELINK(party, CLSLettersInEnhancementUniqueID);
  QV_RELINK(party, CLSScheduleLettersInEnhancementUniqueID);
  QV_RELINK(party, IPLettersOutEnhancementUniqueID);
  QV_RELINK(party, CLSLettersOutEnhancementUniqueID);
  QV_RELINK(party, CLSScheduleLettersOutEnhancementUniqueID);
  for (const auto& attendance : party.AttendancesCollection()) RelinkTimedWork(*attendance, source, target);
}

#undef QV_RELINK

// Numbers a dated list 1 to n by date; entries of one date keep the order
// the user gave them.
template <class T>
void RenumberByDate(const StoredList<T>& list) {
  // Starting from the user's order and sorting stably is what keeps ties in place. Entries
  // numbered 1, 2, 3 and dated 3 May, 1 May, 3 May end as 2, 1, 3.
  auto ordered = list.InUserOrder();
  std::vector<std::pair<std::string, std::shared_ptr<T>>> keyed;
  keyed.reserve(ordered.size());
  // The serial is read before emplace_back runs, and the pointer is moved from only inside it, so
  // the item is still there to be asked.
  for (auto& item : ordered) keyed.emplace_back(item->DDateSerial(), std::move(item));
  // Only the serials are compared, as text; comparing whole pairs would order equal dates by
  // pointer.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].second->LetWhole("orderid", static_cast<long>(i + 1));
}

// What copying differs in from one kind of entry to another.
struct EntryKindRow {
  PartEntryKind kind;
  // Gives 0 when the part's list does not hold the element; remove takes the same kind of
  // position.
  long (*position)(const clsPROPart& part, const XmlNode& entry);
  std::shared_ptr<StoredObject> (*add)(clsPROPart& target);
  bool loadElements;  // the entry holds lists of its own, rebuilt after the clone
  void (*relink)(StoredObject& copy, const clsPROPart& source, clsPROPart& target);
  void (*remove)(clsPROPart& part, long index);
  void (*renumber)(clsPROPart& part);
};

// The lambdas capture nothing, so they convert to plain function pointers. The add lambdas spell
// out the base return type because it must match the field's type exactly.
const EntryKindRow kEntryKinds[] = {
    {PartEntryKind::ChronologyStep,
     [](const clsPROPart& p, const XmlNode& n) { return PositionOf(p.ChronologyStepsList(), n); },
     [](clsPROPart& p) -> std::shared_ptr<StoredObject> { return p.AddChronologyStep(); }, true, RelinkStep,
     [](clsPROPart& p, long i) { p.DeleteChronologyStep(i); },
     [](clsPROPart& p) { RenumberByDate(p.ChronologyStepsList()); }},
    {PartEntryKind::DocumentsItem,
     [](const clsPROPart& p, const XmlNode& n) { return PositionOf(p.DocumentsItemsList(), n); },
     [](clsPROPart& p) -> std::shared_ptr<StoredObject> { return p.AddDocumentsItem(); }, false,
     RelinkDocumentsItem, [](clsPROPart& p, long i) { p.DeleteDocumentsItem(i); },
     [](clsPROPart& p) { RenumberByDate(p.DocumentsItemsList()); }},
    {PartEntryKind::Party,
     [](const clsPROPart& p, const XmlNode& n) { return PositionOf(p.PartiesList(), n); },
     [](clsPROPart& p) -> std::shared_ptr<StoredObject> { return p.AddParty(); }, true, RelinkParty,
     [](clsPROPart& p, long i) { p.DeleteParty(i); },
     [](clsPROPart& p) { ReOrderCustomOrderedCollection(p.PartiesCollection()); }},
};

// Every PartEntryKind needs a row, since the search result is dereferenced directly; add the row
// together with a new kind.
const EntryKindRow& RowOf(PartEntryKind kind) {
  return *std::find_if(std::begin(kEntryKinds), std::end(kEntryKinds),
                       [kind](const EntryKindRow& row) { return row.kind == kind; });
}

}  // namespace

void CopyEntriesToPart(PartEntryKind kind, clsPROPart& source,
                       const std::vector<std::shared_ptr<StoredObject>>& entries, clsPROPart& target,
                       CopyOrMove how) {
  const EntryKindRow& row = RowOf(kind);
  for (const auto& entry : entries) {
    if (!entry) continue;
    // The element, held before the copy: a move to the same part adds the
    // copy to the very list the entry is deleted from.
    const XmlNode node = entry->XMLNode();
    // This also covers an entry listed twice in a move: the second time its element is no longer
    // in the source.
    if (row.position(source, node) == 0) continue;
    const auto copy = row.add(target);
    CloneNode(node, copy->XMLNode());
    // Must come before the relink, which walks the copy's own attendances.
    if (row.loadElements) copy->LoadElements();
    // The cloned links still hold unique IDs of the source part, so they are translated only after
    // the clone.
    row.relink(*copy, source, target);
    // The position is looked up again because adding the copy may have changed this same list.
    if (how == CopyOrMove::Move) row.remove(source, row.position(source, node));
  }
  // Both parts are renumbered even after a plain copy. When they are the same part, the second
  // pass finds the order already settled.
  row.renumber(target);
  row.renumber(source);
}

}  // namespace qv
