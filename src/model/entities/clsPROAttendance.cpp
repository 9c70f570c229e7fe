/*
 * Works out an attendance's derived values from its stored fields at each call, and lists them so
 * that they can be read by name, as sorting by DDateSerial needs.
 */
#include "model/entities/clsPROAttendance.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/values/mdDateSerial.h"

namespace qv {

std::shared_ptr<clsPROFeeEarner> clsPROAttendance::FeeEarner() const {
  // An empty link names no one, even where a damaged file holds a fee
  // earner without an ID.
  const clsPROBill* bill = OwnerBill();
  const std::string id = FeeEarnerUniqueID();
  return bill && !id.empty() ? bill->FeeEarnerByUniqueID(id) : nullptr;
}

// An unresolved link gives the same empty text as a fee earner whose Reference is empty.
std::string clsPROAttendance::FeeEarnerReference() const {
  const auto feeEarner = FeeEarner();
  return feeEarner ? feeEarner->Reference() : std::string();
}

std::string clsPROAttendance::DDateSerial() const { return DateSerial(dDate()); }

std::string clsPROAttendance::AttendanceTypeMarker(bool bForBill) const {
  std::string marker = "PA";
  // Each later flag overwrites the earlier ones: with TimedLetterOut and Other both set the result
  // is "Other", or the empty text for the bill, which then gets no brackets.
  if (TimedTelephoneAttendance()) marker = "TTA";
  if (TimedLetterOut()) marker = "TLO";
  if (Other()) marker = bForBill ? "" : "Other";
  if (bForBill && !marker.empty()) return " (" + marker + ")";
  return marker;
}

std::vector<PropertyInfo> clsPROAttendance::DerivedProperties() {
  return {
      QV_DERIVED(clsPROAttendance, Text, FeeEarnerReference),
      QV_DERIVED(clsPROAttendance, Text, DDateSerial),
      QV_DERIVED(clsPROAttendance, Text, AttendanceTypeMarker),
      QV_DERIVED(clsPROAttendance, Bool, ContainsNotes),
  };
}

}  // namespace qv
