/*
 * Works out the total of a FAS item from its stored texts, where an unreadable amount stops the
 * sum instead of counting as zero.
 */
#include "claimform/clsCL1FASItem.h"

#include "claimform/ConversionError.h"
#include "claimform/mdCL1DateSerial.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

Money AmountOf(const std::string& text, const char* what) {
  if (const auto amount = Money::Parse(text)) return *amount;
  throw ConversionError(std::string("the ") + what + " of a FAS item is not a number");
}

}  // namespace

std::string clsCL1FASItem::DDateSerial() const { return CL1DateSerial(dDate()); }

Money clsCL1FASItem::Total() const {
  // With rate 100, 2 units and bolt-on 10, the fee is 200 and the bolt-on 20; a bundle payment of
  // 50 makes 270.
  const Money hearingFee = AmountOf(RateForUnits(), "rate for units") * HearingUnits();
  const Money boltOn = CalculatePercentage(hearingFee, BoltOnClaimed());
  return hearingFee + boltOn + AmountOf(CourtBundlePayment(), "court bundle payment") +
         AmountOf(SettlementFee(), "settlement fee") + AmountOf(ExceptionalTravel(), "exceptional travel");
}

}  // namespace qv
