#pragma once

#include <memory>
#include <string>

#include "model/document/StoredObject.h"

namespace qv {

class clsPROFeeEarner;

/// One piece of timed work by one fee earner, in a chronology step, a party
/// or a part's other work. Every field is stored as given; the editors keep
/// the rules between the flags.
class clsPROAttendance : public StoredObject {
#define QV_FIELDS(P)                                                       \
  P(Whole, OrderID, "orderid")                                             \
  P(Text, FeeEarnerUniqueID, "feeearneruniqueid")                          \
  P(Text, dDate, "ddate")                                                  \
  P(Text, Description, "description")                                      \
  P(Time, TTime, "ttime")                                                  \
  P(Bool, TravelAndWaiting, "travelandwaiting")                            \
  P(Bool, Counsel, "counsel")                                              \
  P(Bool, Advocacy, "advocacy")                                            \
  P(Bool, TimedTelephoneAttendance, "timedtelephoneattendance")            \
  P(Bool, TimedLetterOut, "timedletterout")                                \
  P(Bool, Other, "other")                                                  \
  P(Bool, Estimated, "estimated")                                          \
  P(Bool, PartClaimed, "partclaimed")                                      \
  P(Bool, IncludeInEnhancements, "includeinenhancements")                  \
  P(Text, EnhancementUniqueID, "enhancementuniqueid")                      \
  P(Bool, IncludeInCLSScheduleEnhancements, "includeinclsscheduleenhancements") \
  P(Text, CLSScheduleEnhancementUniqueID, "clsscheduleenhancementuniqueid") \
  P(Bool, BillFee, "billfee")                                              \
  P(Text, Notes, "notes")
  QV_STORED_CLASS(clsPROAttendance, "xmlPROAttendance", "attendance", QV_FIELDS)
#undef QV_FIELDS

 public:
  /// The fee earner of the item's own bill that FeeEarnerUniqueID names;
  /// null when there is none (or the item belongs to no bill).
  std::shared_ptr<clsPROFeeEarner> FeeEarner() const;
  /// That fee earner's Reference; the empty text when there is none.
  std::string FeeEarnerReference() const;
  /// The date as an eight-digit sort key (see DateSerial).
  std::string DDateSerial() const;
  /// "PA", "TTA", "TLO" or "Other" (Other over TLO over TTA). For the bill:
  /// the marker in brackets after a space, and nothing for other attendances.
  std::string AttendanceTypeMarker(bool bForBill = false) const;
  /// True when the notes are not the empty text.
  bool ContainsNotes() const { return !Notes().empty(); }

  static std::vector<PropertyInfo> DerivedProperties();
};

}  // namespace qv
