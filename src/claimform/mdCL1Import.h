#pragma once

#include <functional>
#include <memory>
#include <string>

#include "claimform/CL1IdMap.h"

namespace qv {

class clsCL1Form;
class clsPROBill;
class clsPROChronologyStep;
class clsPROPart;

/// The part's first chronology step (by position) whose date text equals
/// dateText exactly, or a new step appended to the part. The date of the
/// step is the caller's to set.
std::shared_ptr<clsPROChronologyStep> ChronologyStepByDate(clsPROPart& part, const std::string& dateText);

/// Fills a new bill from a claim form: the court, the notes and the
/// narrative, an exceptional case's fixed fee, the groups with their rates
/// (in part's rate sets), the fee earners, counsel, enhancements, the
/// schedule of time, the disbursements and the correspondence counts. Every
/// part-level item goes into part. Reports progress; logs the claim-form fee
/// earners whose counts find no fee earner of the bill.
void ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part, CL1ImportIdMap& map);

/// Reads the claim form at path into form and a new bill. newBill makes the
/// new bill (and the program's current bill) and gives it; it is run once
/// before the form is read and once more when the file is not a claim form,
/// after the "Error" message. True when the bill was filled; the bill then
/// holds the activity-log entry of the import.
bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map);

}  // namespace qv
