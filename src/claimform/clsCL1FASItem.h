#pragma once

#include <string>

#include "claimform/clsCL1Section.h"
#include "model/values/Money.h"
#include "model/document/StoredObject.h"

namespace qv {

/// A fixed-fee claim for hearing units at a rate, with a bolt-on, a court
/// bundle payment, a settlement fee and exceptional travel.
class clsCL1FASItem : public StoredObject {
 public:
#define QV_FIELDS(P)                                              \
  P(Whole, OrderID, "orderid")                                    \
  P(Text, dDate, "ddate")                                         \
  P(Text, LevelOfCourt, "levelofcourt")                           \
  P(Text, FDR, "fdr")                                             \
  P(Whole, ActualTimeSpent, "actualtimespent")                    \
  P(Whole, HearingUnits, "hearingunits")                          \
  P(Text, RateForUnits, "rateforunits")                           \
  P(Text, BoltOnClaimed, "boltonclaimed")                         \
  P(Text, BoltOnDescription, "boltondescription")                 \
  P(Text, CourtBundlePayment, "courtbundlepayment")               \
  P(Text, SettlementFee, "settlementfee")                         \
  P(Text, ExceptionalTravel, "exceptionaltravel")                 \
  P(Text, ExceptionalTravelDistance, "exceptionaltraveldistance") \
  P(Text, ExceptionalTravelReason, "exceptionaltravelreason")     \
  P(Text, VATForFAS, "vatforfas")
  QV_STORED_CLASS_TYPED(clsCL1FASItem, "xmlCL1FASItem", kCL1TemplateType, "fasitem", QV_FIELDS)
#undef QV_FIELDS

  /// dDate as "yyyymmdd"; empty when it is not a date.
  std::string DDateSerial() const;
  /// The hearing fee (rate x units), its bolt-on percentage, the court
  /// bundle payment, the settlement fee and exceptional travel, to four
  /// places. Throws ConversionError when the rate or one of the three
  /// amounts is not a number (an empty text included), MoneyOverflow beyond
  /// the range of money. An unreadable bolt-on counts as 0 per cent.
  Money Total() const;
};

}  // namespace qv
