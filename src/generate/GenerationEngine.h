#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/clsPROExportItemHolder.h"
#include "model/document/ModelLink.h"
#include "model/document/TextDigest.h"
#include "model/values/Money.h"

namespace qv {

class clsPROBill;
class clsPROPart;
class clsPROFeeEarnerGroup;
class clsPROFeeEarner;
class clsPROCounsel;
class clsPROEnhancement;
class clsPROParty;
class clsPRORateSet;
class clsPROHBExportItemHolder;
class XmlDocument;

/// The totals a pipeline leaves for the footer.
struct TotalHolder {
  Money ProfitCosts;
  Money Disbursements;
  Money CounselsFees;
  Money Total;
};

/// One generated document of a bill: its rows, the digest of the bill's text
/// they were made from, the bill generation they stand for, and its totals.
struct GeneratedDocument {
  explicit GeneratedDocument(ExportDocument kind) : Kind(kind) {}

  /// Forgets the document: no rows, no digest that the cache could match,
  /// and zero totals.
  void Reset();

  ExportDocument Kind;
  clsPROExportItemHolder Items;
  /// The rows of the schedules drawn after the bill (the bill's alone).
  clsPROExportItemHolder Schedules;
  /// The digest of the bill's text at the last complete run; none when none
  /// has completed (or the last one failed), so that the next call runs.
  std::optional<TextDigest> BillDigest;
  /// The bill generation the rows stand for: the bill's own run, or the run
  /// whose rows the CLS schedule or estimate copied. A copy can tell from it
  /// whether the bill's rows were made anew since (another bill with the
  /// same text makes them anew).
  unsigned long BillGeneration = 0;
  /// The bill's document and the count of document writes when BillDigest
  /// was taken (the bill's own run): while neither has changed the bill's
  /// text is still the one digested, and needs no writing out to be compared.
  std::weak_ptr<XmlDocument> BillDigestDocument;
  std::uint64_t BillDigestWrites = 0;
  TotalHolder Totals;
  /// The last inter partes "Total:" of the bill summary (the bill's alone).
  Money InterPartesTotal;
};

/// Everything generation keeps between and during its runs: the generated
/// documents of each bill, the part being laid out, and the lookups of the
/// bill being generated. One object serves the whole program; generation
/// reads the bill it is given and never changes it.
class GenerationEngine {
 public:
  /// The documents of the bill last generated.
  GeneratedDocument BillDocument{ExportDocument::Bill};
  GeneratedDocument CLSScheduleDocument{ExportDocument::CLSSchedule};
  GeneratedDocument EstimateDocument{ExportDocument::Estimate};

  /// The part being laid out; after the creation phase, the last part.
  std::shared_ptr<clsPROPart> CurrentGenerationPart;

  /// The number of bill generations that ran to the end, of any bill.
  unsigned long BillGenerationCount = 0;

  /// The costs budget of the last budget generation; none before the first.
  std::shared_ptr<clsPROHBExportItemHolder> PrecedentHBExportItems;

  /// The bill summary's running sums, by summary item type.
  std::array<Money, kSummaryItemTypeCount> BillSummaryTotals{};

  /// Makes the documents above those of a bill: the documents of the bill
  /// they belonged to are put by, to be brought back when that bill is
  /// generated again (those of a bill no longer open are dropped). When the
  /// bill is not the one being generated, its lookups and last part are
  /// taken up as its generation left them.
  void TakeUpBill(const std::shared_ptr<clsPROBill>& bill);
  /// Lets go of every bill: the documents, those put by, the lookups, the
  /// last part and budget, so that nothing of a bill no longer open stays
  /// in memory. The count of bill generations goes on.
  void Clear();

  // ------------------------------------------------------------ the bill
  /// The bill of the last generation (the one the lists refer to).
  const std::shared_ptr<clsPROBill>& BillPtr() const { return bill_; }
  const clsPROBill& Bill() const;

  /// Takes a bill to generate: builds the lookups once for this generation.
  void BeginBill(std::shared_ptr<clsPROBill> bill);
  /// Makes a part the part being laid out and builds its lookups.
  void BeginPart(std::shared_ptr<clsPROPart> part);

  /// A party of the generation's own for the part being laid out (one that
  /// names no party of the bill): the one made for the same use, name and
  /// OrderID in an earlier run of this bill, or a new one. Making an object
  /// writes to a document, after which every object of the bill checks
  /// again where its values stand; a run that makes none leaves them be.
  std::shared_ptr<clsPROParty> MadeParty(int use, const std::string& name, long orderID) const;

  // ------------------------------------------------------------ lookups
  // Lists walked "by OrderID from 1 to the count" are held in a stable order
  // of (OrderID, place in the document): the user's order when the OrderIDs
  // run 1 to n, and nothing dropped when a file repeats or skips one.

  /// The bill's parts in the user's order.
  const std::vector<std::shared_ptr<clsPROPart>>& PartsInOrder() const { return parts_; }
  /// The bill's fee earner groups in the user's order.
  const std::vector<std::shared_ptr<clsPROFeeEarnerGroup>>& GroupsInOrder() const { return groups_; }
  /// The group of that unique ID, or none.
  std::shared_ptr<clsPROFeeEarnerGroup> GroupByUniqueID(std::string_view uniqueID) const;
  /// The fee earner of that unique ID, or none.
  std::shared_ptr<clsPROFeeEarner> FeeEarnerByUniqueID(std::string_view uniqueID) const;
  /// The group of the fee earner of that unique ID; none when the fee earner
  /// or its group is not in the bill.
  std::shared_ptr<clsPROFeeEarnerGroup> GroupOfFeeEarner(std::string_view feeEarnerUniqueID) const;
  std::shared_ptr<clsPROFeeEarnerGroup> GroupOfFeeEarner(const clsPROFeeEarner& feeEarner) const;
  /// A group's unique ID, read once a generation (a pass may ask it of every
  /// row).
  const std::string& GroupUniqueID(const std::shared_ptr<clsPROFeeEarnerGroup>& group) const;
  /// A number for a group's unique ID, the same for every group of that ID
  /// and another for each other ID: numbers run from 0 in the order the IDs
  /// are first met in a generation, so that a pass summing by group keeps its
  /// sums in a list (GroupTable) rather than by the ID's text. The group is
  /// not null.
  std::size_t GroupKey(const ModelLink<clsPROFeeEarnerGroup>& group) const;
  /// The reference a group's work shows after its text: " (A)", or the
  /// group's placeholder in a bill organised by group; nothing for a group
  /// that omits its reference.
  std::string GroupReferenceMarker(const clsPROFeeEarnerGroup& group) const;
  /// The fee earners of the bill that belong to a group, in the bill's order.
  std::vector<std::shared_ptr<clsPROFeeEarner>> FeeEarnersOfGroup(const clsPROFeeEarnerGroup& group) const;
  /// A group's rate set for a part (the first of the part's unique ID), or
  /// none.
  std::shared_ptr<clsPRORateSet> RateSetOf(const clsPROFeeEarnerGroup& group, const clsPROPart& part) const;
  /// A group's rates for a part: its set, or an empty set whose rates read
  /// "0.00" where the bill lacks one.
  std::shared_ptr<const clsPRORateSet> RatesOf(const clsPROFeeEarnerGroup& group, const clsPROPart& part) const;
  /// The group whose rates and reference apply to a group's work on the CLS
  /// schedule, or none.
  std::shared_ptr<clsPROFeeEarnerGroup> CLSScheduleGroupOf(const clsPROFeeEarnerGroup& group) const;
  /// The counsel of that unique ID, or none.
  std::shared_ptr<clsPROCounsel> CounselByUniqueID(std::string_view uniqueID) const;

  /// The part that rows of the bill as a whole carry (bill summary, notes):
  /// one made from the part template and added to no bill. Made once and
  /// shared, since a bill may hold thousands of such rows and nothing
  /// changes it.
  const std::shared_ptr<clsPROPart>& BillWidePart() const;

  /// The enhancements and parties of the part being laid out, in the user's
  /// order.
  const std::vector<std::shared_ptr<clsPROEnhancement>>& PartEnhancements() const { return enhancements_; }
  const std::vector<std::shared_ptr<clsPROParty>>& PartParties() const { return parties_; }

 private:
  // Keys of unique IDs, looked up by string_view without a copy.
  struct IDHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
  };
  template <class T>
  using ByID = std::unordered_map<std::string, std::shared_ptr<T>, IDHash, std::equal_to<>>;
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };

  // The documents of another bill, put by.
  struct PutBy {
    std::weak_ptr<clsPROBill> bill;
    GeneratedDocument billDocument{ExportDocument::Bill};
    GeneratedDocument clsScheduleDocument{ExportDocument::CLSSchedule};
    GeneratedDocument estimateDocument{ExportDocument::Estimate};
  };

  std::shared_ptr<clsPROBill> bill_;
  // The bill whose documents are the engine's own.
  std::weak_ptr<clsPROBill> documentsBill_;
  std::vector<PutBy> putBy_;
  std::vector<std::shared_ptr<clsPROPart>> parts_;
  std::vector<std::shared_ptr<clsPROFeeEarnerGroup>> groups_;
  ByID<clsPROFeeEarnerGroup> groupByID_;
  ByID<clsPROFeeEarner> feeEarnerByID_;
  ByID<clsPROCounsel> counselByID_;
  // By fee earner unique ID: the group of the fee earner the ID finds.
  ByID<clsPROFeeEarnerGroup> groupOfFeeEarner_;
  std::unordered_map<const clsPROFeeEarnerGroup*, std::vector<std::shared_ptr<clsPROFeeEarner>>> feeEarnersOfGroup_;
  std::unordered_map<const clsPROFeeEarnerGroup*, std::string> referenceMarkers_;
  // A group's unique ID and its key (GroupKey).
  struct GroupID {
    std::shared_ptr<clsPROFeeEarnerGroup> owner;
    std::string id;
    std::size_t key;
  };
  // Reads a group's ID and gives it its key, the first time it is asked for.
  const GroupID& AddGroupID(const std::shared_ptr<clsPROFeeEarnerGroup>& group) const;

  // Each group's unique ID; a group of no bill is kept alive with its ID.
  mutable std::unordered_map<const clsPROFeeEarnerGroup*, GroupID> groupIDs_;
  // The key of each unique ID met.
  mutable std::unordered_map<std::string, std::size_t, IDHash, std::equal_to<>> keysOfID_;
  // By (group, part), for every group and part of the bill; a pair not held
  // (a part added to no bill) is looked up in the group itself.
  std::unordered_map<std::pair<const void*, const void*>, std::shared_ptr<clsPRORateSet>, PairHash> rateSets_;
  std::vector<std::shared_ptr<clsPROEnhancement>> enhancements_;
  std::vector<std::shared_ptr<clsPROParty>> parties_;
  mutable std::shared_ptr<clsPROPart> billWidePart_;
  // MadeParty's parties, by (part, use, name, OrderID); kept while the same
  // bill is generated.
  mutable std::map<std::tuple<const void*, int, std::string, long>, std::shared_ptr<clsPROParty>> madeParties_;
};

}  // namespace qv
