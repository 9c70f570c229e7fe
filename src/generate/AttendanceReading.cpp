/*
 * Reads an attendance's stored values on demand and keeps each one for the life of the object.
 * Texts, the group and the minutes go through Once, which fills an optional; the yes-or-no values
 * go through Flag, which packs them into two bit masks. Group and TTimeValue build on other held
 * values, the fee earner's ID and the time text. A change made to the attendance after a value's
 * first read is not seen here.
 */
#include "generate/AttendanceReading.h"

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROAttendance.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// The value held, read first when there is none.
template <class T, class Read>
const T& Once(std::optional<T>& held, Read read) {
  // read() finishes before anything is stored, so a read that throws leaves held empty and the
  // next call tries again.
  if (!held) held.emplace(read());
  return *held;
}

}  // namespace

const std::string& AttendanceReading::FeeEarnerUniqueID() {
  return Once(feeEarnerUniqueID_, [&] { return attendance_.FeeEarnerUniqueID(); });
}

const std::shared_ptr<clsPROFeeEarnerGroup>& AttendanceReading::Group(const GenerationEngine& g) {
  // A null group is held like any other result, so a missing group is looked up once; an engine
  // passed on a later call is not consulted.
  return Once(group_, [&] { return g.GroupOfFeeEarner(FeeEarnerUniqueID()); });
}

const std::string& AttendanceReading::dDate() {
  return Once(dDate_, [&] { return attendance_.dDate(); });
}

const std::string& AttendanceReading::Description() {
  return Once(description_, [&] { return attendance_.Description(); });
}

const std::string& AttendanceReading::TTime() {
  return Once(tTime_, [&] { return attendance_.TTime(); });
}

std::int32_t AttendanceReading::TTimeValue() {
  // Worked out from the text already read, as the attendance works it out
  // from the same text; a time beyond the range is left to the attendance,
  // which throws for it.
  return Once(tTimeValue_, [&] {
    const std::optional<std::int32_t> minutes = TimeToMinutesInRange(TTime());
    return minutes ? *minutes : attendance_.TTimeValue();
  });
}

const std::string& AttendanceReading::EnhancementUniqueID() {
  return Once(enhancementUniqueID_, [&] { return attendance_.EnhancementUniqueID(); });
}

const std::string& AttendanceReading::CLSScheduleEnhancementUniqueID() {
  return Once(clsScheduleEnhancementUniqueID_, [&] { return attendance_.CLSScheduleEnhancementUniqueID(); });
}

bool AttendanceReading::Flag(FlagName flag) {
  // kAdvocacy is 2, so its bit is 4. Once it is read as false, read_ has 4 and flags_ does not,
  // which tells false from not yet read.
  const unsigned bit = 1u << flag;
  if (!(read_ & bit)) {
    bool value = false;
    switch (flag) {
      case kTravelAndWaiting: value = attendance_.TravelAndWaiting(); break;
      case kCounsel: value = attendance_.Counsel(); break;
      case kAdvocacy: value = attendance_.Advocacy(); break;
      case kTimedTelephoneAttendance: value = attendance_.TimedTelephoneAttendance(); break;
      case kTimedLetterOut: value = attendance_.TimedLetterOut(); break;
      case kOther: value = attendance_.Other(); break;
      case kEstimated: value = attendance_.Estimated(); break;
      case kPartClaimed: value = attendance_.PartClaimed(); break;
    }
    read_ |= bit;
    if (value) flags_ |= bit;
  }
  return (flags_ & bit) != 0;
}

}  // namespace qv
