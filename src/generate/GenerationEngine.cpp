#include "generate/GenerationEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// The first object of each unique ID, in document order, as the model's own
// lookups find it.
template <class T, class Items>
void IndexByUniqueID(const Items& items, std::unordered_map<std::string, std::shared_ptr<T>>& index) {
  index.clear();
  index.reserve(items.size());
  for (const auto& item : items) index.try_emplace(item->UniqueID(), item);
}

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view key) {
  const auto it = map.find(std::string(key));
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

void GeneratedDocument::Reset() {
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
  const std::shared_ptr<clsPROBill> owner = documentsBill_.lock();
  if (owner != bill) {
    std::erase_if(putBy_, [](const PutBy& p) { return p.bill.expired(); });
    if (owner) {
      PutBy& p = putBy_.emplace_back();
      p.bill = owner;
      std::swap(p.billDocument, BillDocument);
      std::swap(p.clsScheduleDocument, CLSScheduleDocument);
      std::swap(p.estimateDocument, EstimateDocument);
    }
    const auto it = std::find_if(putBy_.begin(), putBy_.end(), [&](const PutBy& p) { return p.bill.lock() == bill; });
    if (it != putBy_.end()) {
      std::swap(it->billDocument, BillDocument);
      std::swap(it->clsScheduleDocument, CLSScheduleDocument);
      std::swap(it->estimateDocument, EstimateDocument);
      putBy_.erase(it);
    } else {
      BillDocument.Reset();
      CLSScheduleDocument.Reset();
      EstimateDocument.Reset();
    }
    documentsBill_ = bill;
  }
  if (bill_ != bill) {
    // As the creation phase leaves it: the last part is the part laid out.
    BeginBill(bill);
    BeginPart(parts_.empty() ? nullptr : parts_.back());
  }
}

const clsPROBill& GenerationEngine::Bill() const {
  if (!bill_) throw std::logic_error("no bill is being generated");
  return *bill_;
}

void GenerationEngine::BeginBill(std::shared_ptr<clsPROBill> bill) {
  bill_ = std::move(bill);
  parts_.clear();
  groups_.clear();
  groupByID_.clear();
  feeEarnerByID_.clear();
  counselByID_.clear();
  enhancements_.clear();
  parties_.clear();
  if (!bill_) return;
  parts_ = bill_->PartsList().InUserOrder();
  groups_ = bill_->FeeEarnerGroupsList().InUserOrder();
  IndexByUniqueID(bill_->FeeEarnerGroupsCollection(), groupByID_);
  IndexByUniqueID(bill_->FeeEarnersCollection(), feeEarnerByID_);
  IndexByUniqueID(bill_->CounselCollection(), counselByID_);
}

const std::shared_ptr<clsPROPart>& GenerationEngine::BillWidePart() const {
  if (!billWidePart_) billWidePart_ = std::make_shared<clsPROPart>();
  return billWidePart_;
}

void GenerationEngine::BeginPart(std::shared_ptr<clsPROPart> part) {
  CurrentGenerationPart = std::move(part);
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
  const auto feeEarner = FeeEarnerByUniqueID(feeEarnerUniqueID);
  return feeEarner ? GroupOfFeeEarner(*feeEarner) : nullptr;
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::GroupOfFeeEarner(const clsPROFeeEarner& feeEarner) const {
  return GroupByUniqueID(feeEarner.GroupUniqueID());
}

std::shared_ptr<clsPROFeeEarnerGroup> GenerationEngine::CLSScheduleGroupOf(const clsPROFeeEarnerGroup& group) const {
  const std::string id = group.CLSScheduleGroupUniqueID();
  return id.empty() ? nullptr : GroupByUniqueID(id);
}

std::shared_ptr<clsPROCounsel> GenerationEngine::CounselByUniqueID(std::string_view uniqueID) const {
  return Find(counselByID_, uniqueID);
}

}  // namespace qv
