#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/clsPROExportItemHolder.h"
#include "model/Money.h"

namespace qv {

class clsPROBill;
class clsPROPart;
class clsPROFeeEarnerGroup;
class clsPROFeeEarner;
class clsPROCounsel;
class clsPROEnhancement;
class clsPROParty;

/// The totals a pipeline leaves for the footer.
struct TotalHolder {
  Money ProfitCosts;
  Money Disbursements;
  Money CounselsFees;
  Money Total;
};

/// Everything generation keeps between and during its runs: the four export
/// lists, the part being laid out, the cache texts, the totals, and the
/// lookups of the bill being generated. One object serves the whole program;
/// generation reads the bill and never changes it.
class GenerationEngine {
 public:
  /// The number of summary lines whose running sums the bill summary keeps.
  static constexpr std::size_t kSummaryItemTypes = 21;

  clsPROExportItemHolder BillExportItems;
  clsPROExportItemHolder ScheduleExportItems;
  clsPROExportItemHolder CLSScheduleExportItems;
  clsPROExportItemHolder EstimateExportItems;

  /// The part being laid out; after the creation phase, the last part.
  std::shared_ptr<clsPROPart> CurrentGenerationPart;

  /// The bill's text at the last complete run of each pipeline; empty when
  /// none has completed (or the last one failed), so that the next call runs.
  std::string LastBillGenerationXML;
  std::string LastCLSScheduleGenerationXML;
  std::string LastEstimateGenerationXML;
  /// The bill's text as serialised for the cache test of the run under way;
  /// kept between runs so that its memory is reused (a large bill's text runs
  /// to megabytes, and it is made at every request for a document).
  std::string CurrentBillGenerationXML;

  /// The number of bill generations that ran to the end. A pipeline that
  /// clones the bill's list can tell from it whether that list was made anew
  /// since its own last run (a different bill with the same text makes it anew).
  unsigned long BillGenerationCount = 0;
  /// The bill generation each of the other two pipelines last cloned.
  unsigned long CLSScheduleBillGeneration = 0;
  unsigned long EstimateBillGeneration = 0;

  Money InterPartesTotal;
  TotalHolder BillTotals;
  TotalHolder CLSScheduleTotals;
  TotalHolder EstimateTotals;
  /// The bill summary's running sums, by summary item type.
  std::array<Money, kSummaryItemTypes> BillSummaryTotals{};

  // ------------------------------------------------------------ the bill
  /// The bill of the last generation (the one the lists refer to).
  const std::shared_ptr<clsPROBill>& BillPtr() const { return bill_; }
  const clsPROBill& Bill() const;

  /// Takes a bill to generate: builds the lookups once for this generation.
  void BeginBill(std::shared_ptr<clsPROBill> bill);
  /// Makes a part the part being laid out and builds its lookups.
  void BeginPart(std::shared_ptr<clsPROPart> part);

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
  template <class T>
  using ByID = std::unordered_map<std::string, std::shared_ptr<T>>;

  std::shared_ptr<clsPROBill> bill_;
  std::vector<std::shared_ptr<clsPROPart>> parts_;
  std::vector<std::shared_ptr<clsPROFeeEarnerGroup>> groups_;
  ByID<clsPROFeeEarnerGroup> groupByID_;
  ByID<clsPROFeeEarner> feeEarnerByID_;
  ByID<clsPROCounsel> counselByID_;
  std::vector<std::shared_ptr<clsPROEnhancement>> enhancements_;
  std::vector<std::shared_ptr<clsPROParty>> parties_;
  mutable std::shared_ptr<clsPROPart> billWidePart_;
};

}  // namespace qv
