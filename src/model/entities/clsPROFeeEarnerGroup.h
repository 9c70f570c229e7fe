#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {

class clsPROFeeEarner;

/// A grade of fee earners with one rate set for every part of the bill.
class clsPROFeeEarnerGroup : public StoredObject {
 public:
  static std::vector<PropertyInfo> DerivedProperties();

#define QV_FIELDS(P)                                        \
  P(Whole, OrderID, "orderid")                              \
  P(Text, UniqueID, "uniqueid")                             \
  P(Text, Reference, "reference")                           \
  P(Bool, OmitReferenceFromBill, "omitreferencefrombill")   \
  P(Bool, OmitNameFromBill, "omitnamefrombill")             \
  P(Text, Name, "name")                                     \
  P(Bool, CLS, "cls")                                       \
  P(Bool, Enhance, "enhance")                               \
  P(Percent, EnhancementRate, "enhancementrate")               \
  P(Text, CLSScheduleGroupUniqueID, "clsschedulegroupuniqueid")
  QV_STORED_CLASS(clsPROFeeEarnerGroup, "xmlPROFeeEarnerGroup", "feeearnergroup", QV_FIELDS)
#undef QV_FIELDS

  void LoadElements() override { RenderRateSets(); }

  QV_LIST_MEMBERS(RateSet, RateSets, clsPRORateSet, rateSets_)

  /// A new rate set with the template's values, appended to the group.
  std::shared_ptr<clsPRORateSet> AddRateSet();
  void DeleteRateSet(long index);
  /// The first set whose PartUniqueID equals the text exactly; null when none.
  std::shared_ptr<clsPRORateSet> RateSetByPartUniqueID(std::string_view partUniqueID) const;

  /// The group's rates for a part: its set for the part, or, where a file
  /// from elsewhere lacks one, an empty set whose rates read "0.00". For
  /// readers only.
  std::shared_ptr<const clsPRORateSet> RatesForPart(std::string_view partUniqueID) const;

  /// The fee earners of the group's bill that belong to it, in the bill's order.
  std::vector<std::shared_ptr<clsPROFeeEarner>> FeeEarnersCollection() const;
  /// The group whose rates stand for this one on the CLS schedule; null when none.
  std::shared_ptr<clsPROFeeEarnerGroup> CLSScheduleGroup() const;
  /// "None" when no CLS schedule group is named, else its Reference.
  std::string CLSScheduleGroupReference() const;

 private:
  StoredList<clsPRORateSet> rateSets_{"ratesets"};
};

}  // namespace qv
