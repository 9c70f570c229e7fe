#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv {

class GenerationEngine;
class clsPROAttendance;
class clsPROFeeEarnerGroup;

/// An attendance as the texts and value of one row of work read it: each of
/// its stored values read once, when first asked for, however often the row
/// asks for it (its text, its value and its columns all read the fee earner,
/// the time and the flags). Read while the bill is not written, as generation
/// reads it.
class AttendanceReading {
 public:
  explicit AttendanceReading(const clsPROAttendance& attendance) : attendance_(attendance) {}
  AttendanceReading(const AttendanceReading&) = delete;
  AttendanceReading& operator=(const AttendanceReading&) = delete;

  const clsPROAttendance& Attendance() const { return attendance_; }

  const std::string& FeeEarnerUniqueID();
  /// The group of the attendance's fee earner in the engine's bill; null
  /// when the fee earner or its group is not in the bill.
  const std::shared_ptr<clsPROFeeEarnerGroup>& Group(const GenerationEngine& g);
  const std::string& dDate();
  const std::string& Description();
  const std::string& TTime();
  /// The time in minutes; throws as the attendance's TTimeValue does.
  std::int32_t TTimeValue();
  const std::string& EnhancementUniqueID();
  const std::string& CLSScheduleEnhancementUniqueID();

  bool TravelAndWaiting() { return Flag(kTravelAndWaiting); }
  bool Counsel() { return Flag(kCounsel); }
  bool Advocacy() { return Flag(kAdvocacy); }
  bool TimedTelephoneAttendance() { return Flag(kTimedTelephoneAttendance); }
  bool TimedLetterOut() { return Flag(kTimedLetterOut); }
  bool Other() { return Flag(kOther); }
  bool Estimated() { return Flag(kEstimated); }
  bool PartClaimed() { return Flag(kPartClaimed); }

 private:
  enum FlagName : unsigned {
    kTravelAndWaiting,
    kCounsel,
    kAdvocacy,
    kTimedTelephoneAttendance,
    kTimedLetterOut,
    kOther,
    kEstimated,
    kPartClaimed,
  };
  bool Flag(FlagName flag);

  const clsPROAttendance& attendance_;
  std::optional<std::string> feeEarnerUniqueID_;
  std::optional<std::shared_ptr<clsPROFeeEarnerGroup>> group_;
  std::optional<std::string> dDate_;
  std::optional<std::string> description_;
  std::optional<std::string> tTime_;
  std::optional<std::int32_t> tTimeValue_;
  std::optional<std::string> enhancementUniqueID_;
  std::optional<std::string> clsScheduleEnhancementUniqueID_;
  // Bit f of read_ is set once flag f is read; its value is bit f of flags_.
  unsigned read_ = 0;
  unsigned flags_ = 0;
};

}  // namespace qv
