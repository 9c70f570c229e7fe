/*
 * Derives an attendance's date serial and type marker from its stored fields, and lists its
 * derived properties.
 */
#include "model/clsPROAttendance.h"

#include "model/mdDateSerial.h"

namespace qv {

std::string clsPROAttendance::DDateSerial() const { return DateSerial(dDate()); }

std::string clsPROAttendance::AttendanceTypeMarker(bool bForBill) const {
  // Later tests override earlier ones, so Other wins over both timed flags. For the bill, a timed
  // letter out gives " (TLO)", while Other gives empty text without brackets.
  std::string marker = "PA";
  if (TimedTelephoneAttendance()) marker = "TTA";
  if (TimedLetterOut()) marker = "TLO";
  if (Other()) marker = bForBill ? "" : "Other";
  if (bForBill && !marker.empty()) return " (" + marker + ")";
  return marker;
}

std::vector<PropertyInfo> clsPROAttendance::DerivedProperties() {
  return {
      QV_DERIVED(clsPROAttendance, Text, DDateSerial),
      QV_DERIVED(clsPROAttendance, Text, AttendanceTypeMarker),
      QV_DERIVED(clsPROAttendance, Bool, ContainsNotes),
  };
}

}  // namespace qv
