#pragma once

#include <memory>
#include <vector>

#include "claimform/clsCL1Section.h"
#include "model/document/StoredObject.h"

namespace qv {

class clsCL1FeeEarner;

/// A grade of fee earners with its rates and its own enhancement. Its fee
/// earners are those of the claim form that name its unique ID; they are
/// found afresh at every read.
class clsCL1FeeEarnerGroup : public StoredObject {
 public:
#define QV_FIELDS(P)                                    \
  P(Whole, OrderID, "orderid")                          \
  P(Text, UniqueID, "uniqueid")                         \
  P(Text, Reference, "reference")                       \
  P(Text, Name, "name")                                 \
  P(Bool, Enhance, "enhance")                           \
  P(Text, EnhancementRate, "enhancementrate")           \
  P(Bool, EnhanceComms, "enhancecomms")                 \
  P(Text, HourlyRate, "hourlyrate")                     \
  P(Text, CallsRate, "callsrate")                       \
  P(Text, LettersInRate, "lettersinrate")               \
  P(Text, LettersOutRate, "lettersoutrate")             \
  P(Text, AdvocacyRate, "advocacyrate")                 \
  P(Text, CounselRate, "counselrate")                   \
  P(Text, TravelAndWaitingRate, "travelandwaitingrate")
  QV_STORED_CLASS_TYPED(clsCL1FeeEarnerGroup, "xmlCL1FeeEarnerGroup", kCL1TemplateType, "feeearnergroup",
                        QV_FIELDS)
#undef QV_FIELDS

  /// The claim form's fee earners whose GroupUniqueID equals this group's
  /// UniqueID exactly, in the form's order; empty for a group in no form.
  std::vector<std::shared_ptr<clsCL1FeeEarner>> FeeEarnersCollection() const;
  /// The fee earner at a position from 1 of FeeEarnersCollection; null
  /// outside it.
  std::shared_ptr<clsCL1FeeEarner> FeeEarner(long index) const;

  /// Sums over the group's fee earners, held within the 32-bit range.
  long Calls() const;
  long LettersIn() const;
  long LettersOut() const;
};

}  // namespace qv
