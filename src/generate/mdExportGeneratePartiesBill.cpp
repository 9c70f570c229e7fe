/*
 * Lays out a section for each party of the current part by appending rows to the bill's list, so
 * the sequence of calls is the sequence of rows. PartiesBill drives it and hands the attendance
 * block to PartyAttendanceItems, which wraps the attendance rows in headers, schedule markers,
 * group summaries, footers and bookends. Headers, footers and bookends share ForEachBlockSide,
 * which keeps their sides and groups matched. Schedules are driven by one table, read once for the
 * start markers and again for the ends.
 */
#include "generate/mdExportGeneratePartiesBill.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateChronologyBill.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Calls fn(cls, group) once per block side: per fee earner group with the
// group's CLS flag when the bill is organised by group; otherwise once
// without a group on the inter partes side and, in a 6 Column bill, once
// more on the CLS side.
template <class Fn>
void ForEachBlockSide(const GenerationEngine& g, Fn fn) {
  // The group already carries its side, so a 6 Column bill organised by group is not run through
  // twice: three groups give three calls, not six.
  if (g.Bill().OrganiseByFeeEarnerGroup()) {
    for (const auto& group : g.GroupsInOrder()) fn(group->CLS(), group);
    return;
  }
  fn(false, GroupPtr());
  if (g.Bill().BillType() == "6 Column") fn(true, GroupPtr());
}

// Ties a party's yes/no setting for a schedule to the type and ID of that schedule. Holding the
// getter as a member pointer lets one loop test every schedule, so a new one needs a row in the
// table and, unless the default suits it, a case in ScheduleName.
struct PartySchedule {
  bool (clsPROParty::*flag)() const;
  std::int32_t partyAttendanceType;
  const char* idSuffix;
};

// The party's schedules in the order their markers are laid down.
constexpr PartySchedule kPartySchedules[] = {
    {&clsPROParty::ScheduleOfPersonalAttendances, PartyAttendanceType::PersonalAttendances, " Personal Attendances"},
    {&clsPROParty::ScheduleOfTimedLettersOut, PartyAttendanceType::TimedLettersOut, " Timed Letters Out"},
    {&clsPROParty::ScheduleOfTimedTelephoneAttendances, PartyAttendanceType::TimedTelephoneAttendances,
     " Timed Telephone Attendances"},
    {&clsPROParty::ScheduleOfTimedAttendances, PartyAttendanceType::TimedAttendances, " Timed Attendances"},
    {&clsPROParty::ScheduleOfOtherAttendances, PartyAttendanceType::OtherAttendances, " Other Attendances"},
};

// Start and end markers each build the ID afresh, so it must depend on nothing that changes
// between them. Part index 2 and party index 3 give "Part 2 Party 3 Timed Letters Out"; without a
// current part the first number is 0.
std::string ScheduleID(const GenerationEngine& g, const clsPROParty& party, const PartySchedule& schedule) {
  const long partIndex = g.CurrentGenerationPart ? g.CurrentGenerationPart->Index() : 0;
  return "Part " + std::to_string(partIndex) + " Party " + std::to_string(party.Index()) + schedule.idSuffix;
}

std::string ScheduleName(const GenerationEngine& g, const clsPROParty& party, std::int32_t partyAttendanceType) {
  switch (partyAttendanceType) {
    case PartyAttendanceType::PersonalAttendances:
      return "Personal Attendances on " + party.Name();
    case PartyAttendanceType::TimedLettersOut:
      return (g.Bill().LettersAndEmails() ? "Timed Letters / Emails Out on " : "Timed Letters Out on ") +
             party.Name();
    case PartyAttendanceType::TimedTelephoneAttendances:
      return "Timed Telephone Attendances on " + party.Name();
    case PartyAttendanceType::TimedAttendances:
      return "Timed Attendances on " + party.Name();
    // Other attendances land here, and their title starts with the party's own header text instead
    // of a fixed one.
    default:
      return party.OtherAttendancesHeader() + " on " + party.Name();
  }
}

}  // namespace

void PartiesBill(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  const clsPROBill& bill = g.Bill();
  for (const auto& party : g.PartParties()) {
    list.AddItem(NewItemSectionStart(g));
    list.AddItem(NewItemJumpLink(g, party->Name(), true));
    list.AddItem(NewItemHeading(g, party->Name()));
    SixColumnHeaders(g, list);
    // The rows from here to the group section ends are those laid out inside the group sections;
    // the party's enhancements, subtotals and disbursements follow outside them.
    FeeEarnerGroupSectionStartMarkers(g, list);
    PartyAttendanceItems(g, party);
    PartyCommsReadoutItems(g, party);
    PartyCombinedTimeItems(g, party);
    FeeEarnerGroupCombinedTimeSummaries(g, list);
    if (bill.SubTotalByFeeEarnerGroup()) FeeEarnerGroupSubTotals(g, list);
    FeeEarnerGroupSectionEndMarkers(g, list);
    if (bill.EnhancementsByParty()) PartySpecificGeneralEnhancements(g, list, party);
    SubTotals(g, list);
    PartyDisbursementItems(g, party);
    SixColumnBookEnd(g, list);
    list.AddItem(NewItemSectionEnd(g));
  }
}

void PartyAttendanceItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  auto& list = g.BillDocument.Items;
  PartyAttendanceHeaders(g, party);
  // All starts come before the attendance rows and all ends after them, both in table order. With
  // two schedules switched on the rows run start 1, start 2, attendances, end 1, end 2, so the
  // schedules overlap and do not nest.
  for (const auto& schedule : kPartySchedules)
    if (((*party).*schedule.flag)())
      ScheduleStartMarkers(g, ScheduleID(g, *party, schedule), ScheduleName(g, *party, schedule.partyAttendanceType),
                           schedule.partyAttendanceType);
  // Each attendance of the party gets one row here, whether or not a schedule for its kind is
  // switched on.
  for (const auto& attendance : party->AttendancesList().InUserOrder())
    list.AddItem(NewItemPartyAttendance(g, party, attendance));
  for (const auto& schedule : kPartySchedules)
    if (((*party).*schedule.flag)())
      ScheduleEndMarkers(g, ScheduleID(g, *party, schedule), schedule.partyAttendanceType);
  FeeEarnerGroupSummaries(g, list);
  PartyAttendanceFooters(g, party);
  PartyAttendanceBookends(g);
}

void PartyAttendanceHeaders(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  auto& list = g.BillDocument.Items;
  // Each side gets eight rows: a party header for each of the five attendance types, with a
  // communications type header directly ahead of the letters out, telephone and other attendances
  // ones.
  ForEachBlockSide(g, [&](bool cls, const GroupPtr& group) {
    list.AddItem(NewItemPartyAttendanceHeader(g, party, PartyAttendanceType::TimedAttendances, cls, group));
    list.AddItem(NewItemPartyAttendanceHeader(g, party, PartyAttendanceType::PersonalAttendances, cls, group));
    list.AddItem(
        NewItemAttendanceTypeHeader(g, CommsType::LettersOut, PartyAttendanceType::TimedLettersOut, cls, group));
    list.AddItem(NewItemPartyAttendanceHeader(g, party, PartyAttendanceType::TimedLettersOut, cls, group));
    list.AddItem(NewItemAttendanceTypeHeader(g, CommsType::TelephoneCalls,
                                             PartyAttendanceType::TimedTelephoneAttendances, cls, group));
    list.AddItem(
        NewItemPartyAttendanceHeader(g, party, PartyAttendanceType::TimedTelephoneAttendances, cls, group));
    list.AddItem(
        NewItemAttendanceTypeHeader(g, CommsType::LettersIn, PartyAttendanceType::OtherAttendances, cls, group));
    list.AddItem(NewItemPartyAttendanceHeader(g, party, PartyAttendanceType::OtherAttendances, cls, group));
  });
}

void PartyAttendanceFooters(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  auto& list = g.BillDocument.Items;
  // The types run in the same order as in PartyAttendanceHeaders, giving five footers a side, one
  // for each party header there.
  ForEachBlockSide(g, [&](bool cls, const GroupPtr& group) {
    for (std::int32_t type :
         {PartyAttendanceType::TimedAttendances, PartyAttendanceType::PersonalAttendances,
          PartyAttendanceType::TimedLettersOut, PartyAttendanceType::TimedTelephoneAttendances,
          PartyAttendanceType::OtherAttendances})
      list.AddItem(NewItemPartyAttendanceFooter(g, party, type, cls, group));
  });
}

void PartyAttendanceBookends(GenerationEngine& g) {
  auto& list = g.BillDocument.Items;
  ForEachBlockSide(g, [&](bool cls, const GroupPtr& group) { list.AddItem(NewItemPartyAttendanceBookend(g, cls, group)); });
}

void PartyCommsReadoutItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  auto& list = g.BillDocument.Items;
  const clsPROBill& bill = g.Bill();
  const bool inlineEnhancements = bill.InlineEnhancements();
  const bool combine = bill.CombineCommunications();
  // Runs over the groups even when the bill is not organised by group, so each group gets its
  // three single readouts and one combined readout in either case.
  for (const auto& group : g.GroupsInOrder()) {
    for (std::int32_t commsType : {CommsType::LettersOut, CommsType::LettersIn, CommsType::TelephoneCalls}) {
      list.AddItem(NewItemCommsReadout(g, party, group, commsType));
      // The combine setting does not change which readouts are added, just where the inline
      // enhancement summaries go: after each single readout here, or once after the combined
      // readout below.
      if (inlineEnhancements && !combine)
        IndividualFeeEarnerGroupEnhancementSummaries(g, list, group, PartyAttendanceType::None, false, false,
                                                     commsType);
    }
    list.AddItem(NewItemCombinedCommsReadout(g, party, group));
    if (inlineEnhancements && combine)
      IndividualFeeEarnerGroupEnhancementSummaries(g, list, group, PartyAttendanceType::None, true, false,
                                                   CommsType::None);
  }
}

void PartyCombinedTimeItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  // Takes the fee earners of the whole bill, so a party gets a row even for those who did no work
  // on it.
  for (const auto& feeEarner : g.Bill().FeeEarnersCollection())
    g.BillDocument.Items.AddItem(NewItemCombinedTime(g, party, feeEarner));
}

void PartyDisbursementItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party) {
  for (const auto& disbursement : party->DisbursementsList().InUserOrder()) {
    g.BillDocument.Items.AddItem(NewItemDisbursement(g, disbursement, false));
    // Called for every disbursement straight after its row, so that a success fee row follows the
    // fee it belongs to.
    CounselsSuccessFeeItem(g, disbursement);
  }
}

}  // namespace qv
