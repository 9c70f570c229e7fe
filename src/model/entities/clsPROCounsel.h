#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A barrister instructed in the case; the bill keeps one list of them.
class clsPROCounsel : public StoredObject {
#define QV_FIELDS(P)                                 \
  P(Whole, OrderID, "orderid")                       \
  P(Text, UniqueID, "uniqueid")                      \
  P(Text, Name, "name")                              \
  P(Bool, VAT, "vat")                                \
  P(Bool, SuccessFee, "successfee")                  \
  P(Percent, SuccessFeeRate, "successfeerate")          \
  P(Text, HBCounselType, "hbcounseltype")            \
  P(Text, HBYearsSinceCalled, "hbyearssincecalled")  \
  P(Money, HBHourlyRate, "hbhourlyrate")
  QV_STORED_CLASS(clsPROCounsel, "xmlPROCounsel", "counsel", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
