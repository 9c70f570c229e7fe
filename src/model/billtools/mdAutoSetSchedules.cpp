/*
 * Decides from the number of entries which schedules a bill shows, then reports how many are on.
 * Each party's attendances are sorted into kinds by PartyAttendanceKindOf and counted, and each
 * count is compared with the threshold. Every flag is written either way, so earlier settings are
 * replaced.
 */
#include "model/billtools/mdAutoSetSchedules.h"

#include <array>
#include <string>

#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"

namespace qv {

// Other wins over the remaining marks, even when types are not separated. Two letters and two
// calls count as four Timed without separation, which reaches a threshold of 3; separated, they
// are two of each and reach nothing.
PartyAttendanceKind PartyAttendanceKindOf(const clsPROAttendance& attendance, bool separateTypes) {
  if (attendance.Other()) return PartyAttendanceKind::Other;
  if (!separateTypes) return PartyAttendanceKind::Timed;
  if (attendance.TimedLetterOut()) return PartyAttendanceKind::TimedLetterOut;
  if (attendance.TimedTelephoneAttendance()) return PartyAttendanceKind::TimedTelephone;
  return PartyAttendanceKind::Personal;
}

void AutoSetSchedules(clsPROBill& bill, long lThreshold) {
  WriteLog("Begin Autoset Schedules");
  long schedules = 0;
  // Passes the flag through and counts it when on, so the total in the closing message matches the
  // flags set.
  auto set = [&](bool on) {
    if (on) ++schedules;
    return on;
  };

  const bool separate = bill.SeparatePartyAttendanceTypes();
  for (const auto& part : bill.PartsCollection()) {
    part->ScheduleOfDocuments(set(static_cast<long>(part->DocumentsItemsCollection().size()) >= lThreshold));
    for (const auto& party : part->PartiesCollection()) {
      // Indexed by the value of PartyAttendanceKind, so its size must cover every enumerator. It
      // starts from zero for each party.
      std::array<long, 5> counts{};
      for (const auto& attendance : party->AttendancesCollection())
        ++counts[static_cast<std::size_t>(PartyAttendanceKindOf(*attendance, separate))];
      auto reaches = [&](PartyAttendanceKind kind) {
        return set(counts[static_cast<std::size_t>(kind)] >= lThreshold);
      };
      party->ScheduleOfTimedAttendances(reaches(PartyAttendanceKind::Timed));
      party->ScheduleOfPersonalAttendances(reaches(PartyAttendanceKind::Personal));
      party->ScheduleOfTimedLettersOut(reaches(PartyAttendanceKind::TimedLetterOut));
      party->ScheduleOfTimedTelephoneAttendances(reaches(PartyAttendanceKind::TimedTelephone));
      party->ScheduleOfOtherAttendances(reaches(PartyAttendanceKind::Other));
    }
  }

  ShowCustomMessage("Auto-set complete. Your bill now contains " + std::to_string(schedules) + " schedule(s)",
                    "Complete", MessageButtons::OK, MessageCategory::Notice);
  WriteLog("End Autoset Schedules");
}

}  // namespace qv
