#pragma once

#include <memory>

#include "model/document/StoredObject.h"

namespace qv {

class clsPROCounsel;

/// An amount paid out on the client's behalf and claimed in the bill. Money
/// and percentages are kept as the texts the editors leave; nothing is
/// converted here.
class clsPRODisbursement : public StoredObject {
#define QV_FIELDS(P)                                   \
  P(Whole, OrderID, "orderid")                         \
  P(Bool, TravelAndWaiting, "travelandwaiting")        \
  P(Bool, Counsel, "counsel")                          \
  P(Text, CounselUniqueID, "counseluniqueid")          \
  P(Bool, SuccessFee, "successfee")                    \
  P(Bool, OverrideSuccessFeeVAT, "overridesuccessfeevat") \
  P(Percent, SuccessFeeVATRate, "successfeevatrate")      \
  P(Text, Description, "description")                  \
  P(Money, Amount, "amount")                            \
  P(Money, VAT, "vat")                                  \
  P(Bool, CLS, "cls")                                  \
  P(Bool, AdditionalLiability, "additionalliability")  \
  P(Bool, BillFee, "billfee")                          \
  P(Text, HBDisbursementType, "hbdisbursementtype")    \
  P(Bool, HBFutureReport, "hbfuturereport")            \
  P(Bool, HBFutureConference, "hbfutureconference")    \
  P(Bool, HBFutureJointSTMS, "hbfuturejointstms")      \
  P(Text, Notes, "notes")
  QV_STORED_CLASS(clsPRODisbursement, "xmlPRODisbursement", "disbursement", QV_FIELDS)
#undef QV_FIELDS

 public:
  /// True when the notes are not the empty text.
  bool ContainsNotes() const { return !Notes().empty(); }

  static std::vector<PropertyInfo> DerivedProperties() {
    return {QV_DERIVED(clsPRODisbursement, Bool, ContainsNotes)};
  }
};

}  // namespace qv
