#pragma once

#include <memory>
#include <string>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROSuccessFee.h"

namespace qv {

/// One dated event in the chronology of a part, with the work that belongs
/// to it. A new step has its four (empty) lists at once, so items can be
/// added to it before any part holds it. Code that changes the step's
/// element behind its back calls LoadElements afterwards.
class clsPROChronologyStep : public StoredObject {
#define QV_FIELDS(P)                                          \
  P(Whole, OrderID, "orderid")                                \
  P(Text, dDate, "ddate")                                     \
  P(Text, Description, "description")                         \
  P(Text, CLSScheduleDescription, "clsscheduledescription")
  QV_STORED_CLASS(clsPROChronologyStep, "xmlPROChronologyStep", "chronologystep", QV_FIELDS)
#undef QV_FIELDS

 public:
  /// Rebuilds the four lists from the element.
  void LoadElements() override;

  QV_LIST_MEMBERS(Disbursement, Disbursements, clsPRODisbursement, disbursements_)
  std::shared_ptr<clsPRODisbursement> AddDisbursement() { return disbursements_.Add(); }
  void DeleteDisbursement(long index) { disbursements_.Delete(index); }
  std::string DisbursementsReadout() const;

  QV_LIST_MEMBERS(Attendance, Attendances, clsPROAttendance, attendances_)
  std::shared_ptr<clsPROAttendance> AddAttendance() { return attendances_.Add(); }
  void DeleteAttendance(long index) { attendances_.Delete(index); }
  std::string AttendancesReadout() const;

  QV_LIST_MEMBERS(SuccessFee, SuccessFees, clsPROSuccessFee, successFees_)
  std::shared_ptr<clsPROSuccessFee> AddSuccessFee() { return successFees_.Add(); }
  void DeleteSuccessFee(long index) { successFees_.Delete(index); }
  std::string SuccessFeesReadout() const;

  QV_LIST_MEMBERS(BulkProfitCostsItem, BulkProfitCostsItems, clsPROBulkProfitCostsItem,
                  bulkProfitCostsItems_)
  std::shared_ptr<clsPROBulkProfitCostsItem> AddBulkProfitCostsItem() {
    return bulkProfitCostsItems_.Add();
  }
  void DeleteBulkProfitCostsItem(long index) { bulkProfitCostsItems_.Delete(index); }
  std::string BulkProfitCostsItemsReadout() const;

  /// The date as an eight-digit sort key (see DateSerial).
  std::string DDateSerial() const;

  static std::vector<PropertyInfo> DerivedProperties();

 private:
  StoredList<clsPRODisbursement> disbursements_{"disbursements"};
  StoredList<clsPROAttendance> attendances_{"attendances"};
  StoredList<clsPROSuccessFee> successFees_{"successfees"};
  StoredList<clsPROBulkProfitCostsItem> bulkProfitCostsItems_{"bulkprofitcostsitems"};
};

}  // namespace qv
