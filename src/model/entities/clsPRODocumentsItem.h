#pragma once

#include <memory>
#include <string>

#include "model/document/StoredObject.h"

namespace qv {

class clsPROFeeEarner;

/// One piece of timed work on documents by one fee earner, claimed in the
/// part's documents section or its schedule of documents.
class clsPRODocumentsItem : public StoredObject {
#define QV_FIELDS(P)                                                       \
  P(Whole, OrderID, "orderid")                                             \
  P(Text, FeeEarnerUniqueID, "feeearneruniqueid")                          \
  P(Text, dDate, "ddate")                                                  \
  P(Text, Description, "description")                                      \
  P(Time, TTime, "ttime")                                                  \
  P(Bool, Estimated, "estimated")                                          \
  P(Bool, PartClaimed, "partclaimed")                                      \
  P(Bool, NotOtherwiseClaimed, "nototherwiseclaimed")                      \
  P(Bool, IncludeInEnhancements, "includeinenhancements")                  \
  P(Text, EnhancementUniqueID, "enhancementuniqueid")                      \
  P(Bool, IncludeInCLSScheduleEnhancements, "includeinclsscheduleenhancements") \
  P(Text, CLSScheduleEnhancementUniqueID, "clsscheduleenhancementuniqueid") \
  P(Text, Notes, "notes")
  QV_STORED_CLASS(clsPRODocumentsItem, "xmlPRODocumentsItem", "documentsitem", QV_FIELDS)
#undef QV_FIELDS

 public:
  /// The fee earner of the item's own bill that FeeEarnerUniqueID names;
  /// null when there is none (or the item belongs to no bill).
  std::shared_ptr<clsPROFeeEarner> FeeEarner() const;
  /// That fee earner's Reference; the empty text when there is none.
  std::string FeeEarnerReference() const;
  /// The date as an eight-digit sort key (see DateSerial).
  std::string DDateSerial() const;
  /// True when the notes are not the empty text.
  bool ContainsNotes() const { return !Notes().empty(); }

  static std::vector<PropertyInfo> DerivedProperties();
};

}  // namespace qv
