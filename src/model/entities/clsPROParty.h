#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/document/IArgumentProperties.h"
#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPRODisbursement.h"

namespace qv {

/// A party of a part: its attendances, its disbursements and one
/// communications counter for every fee earner of the bill.
///
/// Read by name with a fee earner's UniqueID as the argument (a list grid's
/// columns): AttendancesReadout, CallsCount, LettersInCount,
/// LettersOutCount and CombinedTimeReadout. The four counter readouts are
/// blank when the party holds no counter for that fee earner.
class clsPROParty : public StoredObject, public IArgumentProperties {
 public:
#define QV_FIELDS(P)                                                                   \
  P(Whole, OrderID, "orderid")                                                         \
  P(Text, Name, "name")                                                                \
  P(Bool, ScheduleOfPersonalAttendances, "scheduleofpersonalattendances")              \
  P(Bool, ScheduleOfTimedLettersOut, "scheduleoftimedlettersout")                      \
  P(Bool, ScheduleOfTimedTelephoneAttendances, "scheduleoftimedtelephoneattendances")  \
  P(Bool, ScheduleOfOtherAttendances, "scheduleofotherattendances")                    \
  P(Bool, ScheduleOfTimedAttendances, "scheduleoftimedattendances")                    \
  P(Text, OtherAttendancesHeader, "otherattendancesheader")                            \
  P(Bool, EnhanceIPCalls, "enhanceipcalls")                                            \
  P(Text, IPCallsEnhancementUniqueID, "ipcallsenhancementuniqueid")                    \
  P(Bool, EnhanceCLSCalls, "enhanceclscalls")                                          \
  P(Text, CLSCallsEnhancementUniqueID, "clscallsenhancementuniqueid")                  \
  P(Bool, EnhanceCLSScheduleCalls, "enhanceclsschedulecalls")                          \
  P(Text, CLSScheduleCallsEnhancementUniqueID, "clsschedulecallsenhancementuniqueid")  \
  P(Bool, EnhanceIPLettersIn, "enhanceiplettersin")                                    \
  P(Text, IPLettersInEnhancementUniqueID, "iplettersinenhancementuniqueid")            \
  P(Bool, EnhanceCLSLettersIn, "enhanceclslettersin")                                  \
  P(Text, CLSLettersInEnhancementUniqueID, "clslettersinenhancementuniqueid")          \
  P(Bool, EnhanceCLSScheduleLettersIn, "enhanceclsschedulelettersin")                  \
  P(Text, CLSScheduleLettersInEnhancementUniqueID, "clsschedulelettersinenhancementuniqueid") \
  P(Bool, EnhanceIPLettersOut, "enhanceiplettersout")                                  \
  P(Text, IPLettersOutEnhancementUniqueID, "iplettersoutenhancementuniqueid")          \
  P(Bool, EnhanceCLSLettersOut, "enhanceclslettersout")                                \
  P(Text, CLSLettersOutEnhancementUniqueID, "clslettersoutenhancementuniqueid")        \
  P(Bool, EnhanceCLSScheduleLettersOut, "enhanceclsschedulelettersout")                \
  P(Text, CLSScheduleLettersOutEnhancementUniqueID, "clsschedulelettersoutenhancementuniqueid")
  QV_STORED_CLASS(clsPROParty, "xmlPROParty", "party", QV_FIELDS)
#undef QV_FIELDS

  /// Renders the lists: disbursements, attendances, communications counters.
  void LoadElements() override;

  QV_LIST_MEMBERS(Disbursement, Disbursements, clsPRODisbursement, disbursements_)
  std::shared_ptr<clsPRODisbursement> AddDisbursement() { return disbursements_.Add(); }
  void DeleteDisbursement(long index) { disbursements_.Delete(index); }

  QV_LIST_MEMBERS(Attendance, Attendances, clsPROAttendance, attendances_)
  std::shared_ptr<clsPROAttendance> AddAttendance() { return attendances_.Add(); }
  void DeleteAttendance(long index) { attendances_.Delete(index); }

  // Communications counters: no order; only the counter generators add and
  // delete them.
  void RenderCommsCounters() { commsCounters_.Render(node_); }
  const std::vector<std::shared_ptr<clsPROCommsCounter>>& CommsCountersCollection() const {
    return commsCounters_.Collection();
  }
  const std::shared_ptr<clsPROCommsCounter>& CommsCounter(long index) const {
    return commsCounters_.Item(index);
  }
  const XmlNode& XMLCommsCountersNode() const { return commsCounters_.Node(); }
  /// A new counter with the template's values; the caller keys it.
  std::shared_ptr<clsPROCommsCounter> AddCommsCounter();
  void DeleteCommsCounter(long index);
  /// The first counter of that fee earner (exact comparison); null when none.
  std::shared_ptr<clsPROCommsCounter> CommsCounterByFeeEarnerUniqueID(std::string_view id) const;

  /// A fee earner's counter, or, where a file from elsewhere lacks one, an
  /// empty counter (counts 0, no combined time). For readers only.
  std::shared_ptr<const clsPROCommsCounter> CommsCounterForFeeEarner(std::string_view feeEarnerUniqueID) const;

  /// The time of a fee earner's attendances on the party, as time text.
  std::string AttendancesReadout(std::string_view feeEarnerUniqueID) const;
  /// The amounts and VAT of the party's disbursements, as "0.00".
  std::string DisbursementsReadout() const;
  /// Calls, letters in and letters out of a fee earner's counter; 0 when the
  /// party holds no counter for it.
  long CallsCount(std::string_view feeEarnerUniqueID) const;
  long LettersInCount(std::string_view feeEarnerUniqueID) const;
  long LettersOutCount(std::string_view feeEarnerUniqueID) const;
  /// The combined time of a fee earner's counter; "00:00" when none.
  std::string CombinedTimeReadout(std::string_view feeEarnerUniqueID) const;

  std::optional<std::string> ReadPropertyWithArgument(std::string_view name,
                                                      std::string_view feeEarnerUniqueID) const override;

 private:
  StoredList<clsPRODisbursement> disbursements_{"disbursements"};
  StoredList<clsPROAttendance> attendances_{"attendances"};
  StoredList<clsPROCommsCounter> commsCounters_{"commscounters"};
};

}  // namespace qv
