#pragma once

#include <memory>
#include <string>

#include "claimform/CL1IdMap.h"

namespace qv {

class clsCL1Disbursement;
class clsCL1Form;
class clsCL1ScheduleOfTimeItem;
class clsPROAttendance;
class clsPROBill;
class clsPRODisbursement;
class clsPRODocumentsItem;
class clsPROPart;
struct WhatWasAgreed;

/// Fills a claim form made from the template with the bill: the court
/// without its "in the ", the notes and the narrative, the groups with the
/// rates of every part, the fee earners, counsel, the enhancements and the
/// timed work and disbursements of every part, the correspondence counts
/// summed per fee earner as the bill counts them (a count stored below 0 as
/// none); the time items numbered in date order; the version. The bill is
/// only read. Reports progress. A count beyond the range of a count throws
/// ValueOutOfRange, naming the entry.
void ExportCL1(const clsPROBill& bill, clsCL1Form& form, CL1ExportIdMap& map);

/// The claim-form groups and fee earners of every bill group and part: a
/// part whose rates equal those of the group's last copy shares that copy,
/// any other part gets a copy of its own. Enters the fee-earner keys
/// ("Part" n "-" ID, n the part's place in the bill) in the map.
void ExportFeeEarnerGroups(const clsPROBill& bill, clsCL1Form& form, CL1ExportIdMap& map);

/// A new time item of the form from an attendance of the part in place
/// partNumber, dated dateText (a bill date); the caller sets its code.
std::shared_ptr<clsCL1ScheduleOfTimeItem> ExportAttendance(clsCL1Form& form, const CL1ExportIdMap& map,
                                                           const clsPROAttendance& attendance,
                                                           const std::string& dateText, const clsPROPart& part,
                                                           long partNumber);
/// A new time item of the form from a documents item; the caller sets its
/// code.
std::shared_ptr<clsCL1ScheduleOfTimeItem> ExportDocumentsItem(clsCL1Form& form, const CL1ExportIdMap& map,
                                                              const clsPRODocumentsItem& item,
                                                              const clsPROPart& part, long partNumber);
/// A new disbursement of the form, its description on one line.
std::shared_ptr<clsCL1Disbursement> ExportDisbursement(clsCL1Form& form, const CL1ExportIdMap& map,
                                                       const clsPRODisbursement& disbursement);

/// Fills form from the bill and writes it to path. Where the bill holds a
/// number too large to work with, the "Generation Error" box names the
/// entry and nothing is written; where the file could not be written ("File
/// Not Saved" has been shown), nothing more happens: the answer is then
/// false. Otherwise asks whether to open the new file and, on Yes,
/// opens path with its program. agreed, where given, is what the user
/// agreed to replace at path, and nothing else is (see WriteTextDocument).
bool ExportCL1File(const clsPROBill& bill, const std::string& path, clsCL1Form& form, CL1ExportIdMap& map,
                   const WhatWasAgreed* agreed = nullptr);

}  // namespace qv
