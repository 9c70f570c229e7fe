#pragma once

#include <memory>
#include <string>

#include "claimform/clsCL1Section.h"
#include "model/values/Money.h"
#include "model/document/StoredObject.h"

namespace qv {

class clsCL1FeeEarner;
class clsCL1FeeEarnerGroup;

/// One piece of timed work of the claim form's schedule of time: a fee
/// earner, a date, a work code, a time and the flags that price it. Its fee
/// earner, group, rate and claim are worked out from the form at every read.
class clsCL1ScheduleOfTimeItem : public StoredObject {
 public:
  // typeofcase is not in the template: only items of files that carry it
  // have it, and writing it appends it.
#define QV_FIELDS(P)                                      \
  P(Whole, OrderID, "orderid")                            \
  P(Text, FeeEarnerUniqueID, "feeearneruniqueid")         \
  P(Text, dDate, "ddate")                                 \
  P(Text, Code, "code")                                   \
  P(Text, Description, "description")                     \
  P(Text, TTime, "ttime")                                 \
  P(Whole, TypeOfCase, "typeofcase")                      \
  P(Bool, Advocacy, "advocacy")                           \
  P(Bool, Counsel, "counsel")                             \
  P(Bool, Travel, "travel")                               \
  P(Bool, Waiting, "waiting")                             \
  P(Bool, UseHourlyRate, "usehourlyrate")                 \
  P(Bool, IncludeInEnhancements, "includeinenhancements") \
  P(Text, EnhancementUniqueID, "enhancementuniqueid")
  QV_STORED_CLASS_TYPED(clsCL1ScheduleOfTimeItem, "xmlCL1ScheduleOfTimeItem", kCL1TemplateType,
                        "scheduleoftimeitem", QV_FIELDS)
#undef QV_FIELDS

  /// The item's number in the schedule for export (in memory only; 0 until
  /// the form numbers it).
  long SOTItemNumber() const { return sotItemNumber_; }
  void SOTItemNumber(long value) { sotItemNumber_ = value; }

  /// The form's first fee earner whose UniqueID equals FeeEarnerUniqueID;
  /// null when none.
  std::shared_ptr<clsCL1FeeEarner> FeeEarner() const;
  /// That fee earner's Reference; empty without one.
  std::string FeeEarnerReference() const;
  std::string FeeEarnerInitials() const { return FeeEarnerReference(); }
  /// The fee earner's group; null without fee earner or group.
  std::shared_ptr<clsCL1FeeEarnerGroup> FeeEarnerGroup() const;

  /// dDate as "yyyymmdd" (two-digit years in the window 1930 to 2029); empty
  /// when it is not a date.
  std::string DDateSerial() const;
  /// The schedule column of the time: 3 travel, 4 waiting, 1 documents
  /// (codes D, R, O), 2 chronology (code H), else 0.
  long TimeColumn() const;

  /// The rate from the group that prices the item; 0 without a group, and a
  /// rate text that is not a number counts as 0.
  Money Rate() const;
  /// TTime at Rate, rounded to pence. Beyond the range of money this and
  /// Claim throw MoneyOverflow to the caller.
  Money BasicClaim() const;
  /// The group's enhancement (when the group enhances) plus the named
  /// enhancement (when the item is included); a missing one adds 0.
  Money TotalEnhancementPercentage() const;
  /// The basic claim with its uplift, rounded to pence as BasicClaim is.
  Money Claim() const;

 private:
  long sotItemNumber_ = 0;
};

}  // namespace qv
