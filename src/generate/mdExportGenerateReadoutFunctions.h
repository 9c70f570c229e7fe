#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generate/GenerationEngine.h"
#include "model/values/Money.h"

namespace qv {

class AttendanceReading;
class clsPROAttendance;
class clsPRODocumentsItem;
class clsPRODisbursement;
class clsPROSuccessFee;
class clsPROCounsel;
class clsPROParty;
class clsPROFeeEarnerGroup;
class clsPROPart;

// The texts and amounts of single rows of work, read from the bill that the
// engine is generating. None of them touches an export row or keeps state.
// forCLSSchedule prices and marks work at each group's CLS schedule group.

/// An attendance's readout: the standard form ("Description 1 hr 30 mins
/// (A) Enh *") when the bill's document item format is 0 or the standard form
/// is forced, the second form (time and markers, then the description on a
/// line of its own) when it is 1, nothing for any other format.
std::string AttendanceText(const GenerationEngine& g, const clsPROAttendance& attendance, const clsPROPart& part,
                           bool forCLSSchedule, bool forceStandardFormat);
/// The same of an attendance being read for a row (see AttendanceReading).
std::string AttendanceText(const GenerationEngine& g, AttendanceReading& attendance, const clsPROPart& part,
                           bool forCLSSchedule, bool forceStandardFormat);
/// A party's attendance: its date (unless undated), the attendance text and,
/// when the bill asks for it, the attendance type code.
std::string PartyAttendanceText(const GenerationEngine& g, const clsPROAttendance& attendance,
                                const clsPROPart& part, bool forCLSSchedule);
std::string PartyAttendanceText(const GenerationEngine& g, AttendanceReading& attendance, const clsPROPart& part,
                                bool forCLSSchedule);
/// The readout of an attendance copied into a schedule: description, group
/// reference and enhancement.
std::string ScheduleAttendanceText(const GenerationEngine& g, const clsPROAttendance& attendance,
                                   const clsPROPart& part);
std::string ScheduleAttendanceText(const GenerationEngine& g, AttendanceReading& attendance, const clsPROPart& part);
/// The attendance's time at its rate (advocacy, counsel, travel and waiting
/// or hourly, in that order of precedence), to pence; 0 without a group.
Money AttendanceValue(const GenerationEngine& g, const clsPROAttendance& attendance, const clsPROPart& part,
                      bool forCLSSchedule);
Money AttendanceValue(const GenerationEngine& g, AttendanceReading& attendance, const clsPROPart& part,
                      bool forCLSSchedule);

std::string DocumentsItemText(const GenerationEngine& g, const clsPRODocumentsItem& item, const clsPROPart& part,
                              bool forCLSSchedule);
std::string ScheduleDocumentsItemText(const GenerationEngine& g, const clsPRODocumentsItem& item,
                                      const clsPROPart& part);
/// The item's time at the hourly rate, to pence; 0 without a group.
Money DocumentsItemValue(const GenerationEngine& g, const clsPRODocumentsItem& item, const clsPROPart& part,
                         bool forCLSSchedule);

/// The description, and for a counsel's fee the counsel's name in brackets.
std::string DisbursementText(const GenerationEngine& g, const clsPRODisbursement& disbursement);
/// Whether disbursement rows are drawn in bold: every 4 Column bill, and any
/// bill that asks for it.
bool ShowDisbursementsInBold(const clsPROBill& bill);

/// "Description @ 25% of £350.00".
std::string SuccessFeeText(const clsPROSuccessFee& successFee, const clsPROPart& part);
/// The part's success fee rate of the base costs, four places.
Money SuccessFeeAmount(const clsPROSuccessFee& successFee, const clsPROPart& part);

/// "Counsel's Success Fee (Name) @ 50%".
std::string CounselsSuccessFeeText(const clsPROCounsel& counsel, const clsPRODisbursement& disbursement);
/// Counsel's rate of the fee, to pence.
Money CounselsSuccessFeeAmount(const clsPROCounsel& counsel, const clsPRODisbursement& disbursement);
/// The VAT on the success fee, to pence; 0 when counsel charges none.
Money CounselsSuccessFeeVAT(const clsPROCounsel& counsel, const clsPRODisbursement& disbursement,
                            const clsPROPart& part);

/// Add a party's calls (letters in, letters out) by the group's fee earners
/// to the count, and their value at the pricing group's rate to the total.
void CallsValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule);
void LettersInValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                    std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule);
void LettersOutValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                     std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule);

/// "5 Telephone Calls (A) Enh", "1 Letter / Email In".
std::string CallsText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                      const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule);
std::string LettersInText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                          const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule);
std::string LettersOutText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                           const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule);
/// "Routine Letters Out, Letters In and Telephone Calls - 12 (3 + 4 + 5)
/// (A)"; a count below 1 is left out, and the text is empty when no count
/// is above 0.
std::string CombinedCommsText(const GenerationEngine& g, std::int64_t calls, std::int64_t lettersIn,
                              std::int64_t lettersOut, const clsPROParty& party, const clsPROPart& part,
                              const clsPROFeeEarnerGroup& group, bool forCLSSchedule);

/// "Engaged 1 hr 30 mins (A)".
std::string FeeEarnerGroupSummaryText(const GenerationEngine& g, const clsPROFeeEarnerGroup& group,
                                      std::int64_t minutes, bool forCLSSchedule);
/// The same of a time already written as hours and minutes ("01:30").
std::string FeeEarnerGroupSummaryText(const GenerationEngine& g, const clsPROFeeEarnerGroup& group,
                                      std::string_view time, bool forCLSSchedule);

}  // namespace qv
