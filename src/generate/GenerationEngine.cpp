/*
 * Keeps the generated documents of several bills and answers lookups for the one being generated.
 * BeginBill empties the lookups and fills them from the bill's collections, then BeginPart does
 * the same for one part; the finders read what these two built. For a group or part the maps do
 * not hold, the rate set, marker, ID and fee earner lookups ask the group itself. TakeUpBill swaps
 * whole documents when the bill changes and calls both Begin methods if needed. IDs and membership
 * are as BeginBill found them, so later changes to the bill show only after it runs again.
 */
#include "generate/GenerationEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "generate/mdExportGenerateFeeEarnerGroupReferenceMarker.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

// The first object of each unique ID, in document order, as the model's own
// lookups find it.
template <class Items, class Index>
void IndexByUniqueID(const Items& items, Index& index) {
  index.clear();
  index.reserve(items.size());
  // try_emplace leaves an entry already there alone: of two items with the ID "G1", the first
  // stays the one found.
  for (const auto& item : items) index.try_emplace(item->UniqueID(), item);
}

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Kind is left alone, so an emptied CLS schedule is still a CLS schedule.
void GeneratedDocument::Reset() {
  Items.Clear();
  Schedules.Clear();
  Items = clsPROExportItemHolder();
  Schedules = clsPROExportItemHolder();
  BillDigest.reset();
  BillGeneration = 0;
  BillDigestDocument.reset();
  BillDigestWrites = 0;
  Totals = TotalHolder();
  InterPartesTotal = Money();
}

void GenerationEngine::TakeUpBill(const std::shared_ptr<clsPROBill>& bill) {
  // Null when the bill has been closed, in which case the documents still here have no owner to be
  // put by for.
  const std::shared_ptr<clsPROBill> owner = documentsBill_.lock();
  if (owner != bill) {
    // Entries of closed bills go first, before the search below compares what their weak pointers
    // lock to.
    std::erase_if(putBy_, [](const PutBy& p) { return p.bill.expired(); });
    if (owner) {
      PutBy& p = putBy_.emplace_back();
      p.bill = owner;
      // The new entry's documents are empty, so each swap moves the rows out without copying them.
      // Going from bill A to B and back to A puts A's rows by, then B's, and brings A's back.
      std::swap(p.billDocument, BillDocument);
      std::swap(p.clsScheduleDocument, CLSScheduleDocument);
      std::swap(p.estimateDocument, EstimateDocument);
    }
    const auto it = std::find_if(putBy_.begin(), putBy_.end(), [&](const PutBy& p) { return p.bill.lock() == bill; });
    if (it != putBy_.end()) {
      std::swap(it->billDocument, BillDocument);
      std::swap(it->clsScheduleDocument, CLSScheduleDocument);
      std::swap(it->estimateDocument, EstimateDocument);
      // By now the entry holds whatever the engine held before the swap: empty documents, or those
      // of a closed bill. Both can go.
      putBy_.erase(it);
    } else {
      BillDocument.Reset();
      CLSScheduleDocument.Reset();
      EstimateDocument.Reset();
    }
    documentsBill_ = bill;
  }
  // Tested apart from the documents' owner, because BeginBill can be called directly and changes
  // bill_ without touching documentsBill_.
  if (bill_ != bill) {
    // As the creation phase leaves it: the last part is the part laid out.
    BeginBill(bill);
    BeginPart(parts_.empty() ? nullptr : parts_.back());
  }
}

void GenerationEngine::Clear() {
  BillDocument.Reset();
  CLSScheduleDocument.Reset();
  EstimateDocument.Reset();
  putBy_.clear();
  // clear() alone keeps the list's capacity; this asks for that memory back too.
  putBy_.shrink_to_fit();
  documentsBill_.reset();
  PrecedentHBExportItems.reset();
  // With null, both calls empty their lists and return before reading anything.
  BeginBill(nullptr);
  BeginPart(nullptr);
}

const clsPROBill& GenerationEngine::Bill() const {
  if (!bill_) throw std::logic_error("no bill is being generated");
  return *bill_;
}

void GenerationEngine::BeginBill(std::shared_ptr<clsPROBill> bill) {
  // Must be compared before bill_ is overwritten. The keys hold bare part addresses, which could
  // come to match a part of another bill, so the parties are kept only for a rerun of the same
  // bill.
  if (bill != bill_) madeParties_.clear();
  bill_ = std::move(bill);
  parts_.clear();
  groups_.clear();
  groupByID_.clear();
  feeEarnerByID_.clear();
  counselByID_.clear();
  groupOfFeeEarner_.clear();
  feeEarnersOfGroup_.clear();
  referenceMarkers_.clear();
  groupIDs_.clear();
  // Cleared together with groupIDs_, whose keys are drawn from it: numbering starts again at 0, so
  // a key from an earlier generation must not be used in this one.
  keysOfID_.clear();
  rateSets_.clear();
  enhancements_.clear();
  parties_.clear();
  if (!bill_) return;
  parts_ = bill_->PartsList().InUserOrder();
  groups_ = bill_->FeeEarnerGroupsList().InUserOrder();
  IndexByUniqueID(bill_->FeeEarnerGroupsCollection(), groupByID_);
  IndexByUniqueID(bill_->FeeEarnersCollection(), feeEarnerByID_);
  IndexByUniqueID(bill_->CounselCollection(), counselByID_);

  // The fee earners of each group, as the group's own list finds them.
  const auto& groups = bill_->FeeEarnerGroupsCollection();
  // A list for each ID, since groups may share one; each of them then gets the fee earners of that
  // ID.
  std::unordered_map<std::string, std::vector<const clsPROFeeEarnerGroup*>> groupsOfID;
  for (const auto& group : groups) {
    // Gives a group without fee earners an empty list, so that FeeEarnersOfGroup finds it here and
    // does not ask the group.
    feeEarnersOfGroup_.try_emplace(group.get());
    referenceMarkers_.try_emplace(group.get(), group->OmitReferenceFromBill()
                                                   ? std::string()
                                                   : FeeEarnerGroupReferenceMarker(*bill_, *group));
    // A group object met twice is entered once, or its fee earners would be added to its list
    // twice.
    if (!groupIDs_.contains(group.get())) groupsOfID[AddGroupID(group).id].push_back(group.get());
  }
  // Needs groupByID_ already filled. A fee earner whose group is not in the bill gets a null
  // entry.
  for (const auto& [id, feeEarner] : feeEarnerByID_)
    groupOfFeeEarner_.try_emplace(id, Find(groupByID_, feeEarner->GroupUniqueID()));
  // Walks the collection and not feeEarnerByID_, which has no order and drops repeated IDs.
  for (const auto& feeEarner : bill_->FeeEarnersCollection()) {
    const auto it = groupsOfID.find(feeEarner->GroupUniqueID());
    if (it == groupsOfID.end()) continue;
    for (const clsPROFeeEarnerGroup* group : it->second) feeEarnersOfGroup_[group].push_back(feeEarner);
  }

  // Every group's set for every part, the first of each part's ID.
  std::vector<std::pair<const clsPROPart*, std::string>> partIDs;
  // The part IDs are read once here and not again for each group: 10 groups and 5 parts take 5
  // reads, not 50.
  for (const auto& part : bill_->PartsCollection()) partIDs.emplace_back(part.get(), part->UniqueID());
  for (const auto& group : groups) {
    std::unordered_map<std::string, std::shared_ptr<clsPRORateSet>> byPart;
    for (const auto& set : group->RateSetsCollection()) byPart.try_emplace(set->PartUniqueID(), set);
    for (const auto& [part, id] : partIDs) {
      const auto it = byPart.find(id);
      // A null is stored where the group has no set for the part. RateSetOf and RatesOf can then
      // tell a known lack from a pair they must ask the group about.
      rateSets_.try_emplace({group.get(), part}, it == byPart.end() ? nullptr : it->second);
    }
  }
}

std::shared_ptr<clsPROParty> GenerationEngine::MadeParty(int use, const std::string& name, long orderID) const {
  // The key includes the current part, so BeginPart must have run for the right one; the same name
  // under two parts makes two parties. A new key starts with a null party, filled in just below.
  std::shared_ptr<clsPROParty>& party = madeParties_[{CurrentGenerationPart.get(), use, name, orderID}];
  if (!party) {
    party = std::make_shared<clsPROParty>();
    party->Name(name);
    party->OrderID(orderID);
  }
  return party;
}

const std::shared_ptr<clsPROPart>& GenerationEngine::BillWidePart() const {
  if (!billWidePart_) billWidePart_ = std::make_shared<clsPROPart>();
  return billWidePart_;
}

void GenerationEngine::BeginPart(std::shared_ptr<clsPROPart> part) {
  CurrentGenerationPart = std::move(part);
  // Emptied before the null test, so that having no part also means having no enhancements or
  // parties.
  enhancements_.clear();
  parties_.clear();
  if (!CurrentGenerationPart) return;
  enhancements_ = CurrentGenerationPart->EnhancementsList().InUserOrder();
  parties_ = CurrentGenerationPart->PartiesList().InUserOrder();
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::GroupByUniqueID(std::string_view uniqueID) const {
  return Find(groupByID_, uniqueID);
}

std::shared_ptr<clsPROFeeEarner> GenerationEngine::FeeEarnerByUniqueID(std::string_view uniqueID) const {
  return Find(feeEarnerByID_, uniqueID);
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::GroupOfFeeEarner(std::string_view feeEarnerUniqueID) const {
  return Find(groupOfFeeEarner_, feeEarnerUniqueID);
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::GroupOfFeeEarner(const clsPROFeeEarner& feeEarner) const {
  // Goes by the fee earner's own group ID. If two fee earners share the ID "F1" but not a group,
  // the overload taking an ID gives the first one's group for both; this one gives each its own.
  return GroupByUniqueID(feeEarner.GroupUniqueID());
}

const GenerationEngine::GroupID& GenerationEngine::AddGroupID(
    const std::shared_ptr<clsPROFeeEarnerGroup>& group) const {
  std::string id = group->UniqueID();
  // The size is taken before the insertion, so the first ID gets 0 and the next new one 1; an ID
  // already met keeps its number. The ID is copied here because the next line moves it away.
  const std::size_t key = keysOfID_.try_emplace(id, keysOfID_.size()).first->second;
  // The entry shares ownership of the group, so its address cannot pass to another group while it
  // serves as the key.
  return groupIDs_.try_emplace(group.get(), GroupID{group, std::move(id), key}).first->second;
}

// The reference stays good while other groups are added, until BeginBill clears the map.
const std::string& GenerationEngine::GroupUniqueID(const std::shared_ptr<clsPROFeeEarnerGroup>& group) const {
  const auto it = groupIDs_.find(group.get());
  return it != groupIDs_.end() ? it->second.id : AddGroupID(group).id;
}

std::size_t GenerationEngine::GroupKey(const ModelLink<clsPROFeeEarnerGroup>& group) const {
  const auto it = groupIDs_.find(group.get());
  return it != groupIDs_.end() ? it->second.key : AddGroupID(group.shared()).key;
}

std::string GenerationEngine::GroupReferenceMarker(const clsPROFeeEarnerGroup& group) const {
  const auto it = referenceMarkers_.find(&group);
  if (it != referenceMarkers_.end()) return it->second;
  // Bill() throws when no bill is held, but it is not reached for a group that omits its
  // reference.
  return group.OmitReferenceFromBill() ? std::string() : FeeEarnerGroupReferenceMarker(Bill(), group);
}

std::vector<std::shared_ptr<clsPROFeeEarner>> GenerationEngine::FeeEarnersOfGroup(
    const clsPROFeeEarnerGroup& group) const {
  const auto it = feeEarnersOfGroup_.find(&group);
  return it != feeEarnersOfGroup_.end() ? it->second : group.FeeEarnersCollection();
}

std::shared_ptr<clsPRORateSet> GenerationEngine::RateSetOf(const clsPROFeeEarnerGroup& group,
                                                           const clsPROPart& part) const {
  const auto it = rateSets_.find({&group, &part});
  return it != rateSets_.end() ? it->second : group.RateSetByPartUniqueID(part.UniqueID());
}

std::shared_ptr<const clsPRORateSet> GenerationEngine::RatesOf(const clsPROFeeEarnerGroup& group,
                                                               const clsPROPart& part) const {
  const auto it = rateSets_.find({&group, &part});
  if (it == rateSets_.end()) return group.RatesForPart(part.UniqueID());
  // From here the pair is known but has no set. Callers share one empty set, which they cannot
  // alter through the const pointer.
  if (it->second) return it->second;
  static const auto empty = std::make_shared<const clsPRORateSet>();
  return empty;
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::CLSScheduleGroupOf(const clsPROFeeEarnerGroup& group) const {
  const std::string id = group.CLSScheduleGroupUniqueID();
  // An empty ID means that no group is named, so it is not looked up; an ID that no group of the
  // bill has also gives null.
  return id.empty() ? nullptr : GroupByUniqueID(id);
}

std::shared_ptr<clsPROCounsel> GenerationEngine::CounselByUniqueID(std::string_view uniqueID) const {
  return Find(counselByID_, uniqueID);
}

}  // namespace qv
