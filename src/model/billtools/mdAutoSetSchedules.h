#pragma once

namespace qv {

class clsPROBill;

/// Switches every schedule of the bill on or off: a part's documents
/// schedule and each party's five attendance schedules are on exactly when
/// their kind of entry counts at least lThreshold. Shows "Auto-set complete.
/// Your bill now contains " with the number of schedules on and
/// " schedule(s)", titled "Complete".
void AutoSetSchedules(clsPROBill& bill, long lThreshold);

/// The kinds of party attendance, in the order of their schedules.
enum class PartyAttendanceKind { Timed, Personal, TimedLetterOut, TimedTelephone, Other };

class clsPROAttendance;
/// The kind of a party attendance, as the bill's separation of types has it.
PartyAttendanceKind PartyAttendanceKindOf(const clsPROAttendance& attendance, bool separateTypes);

}  // namespace qv
