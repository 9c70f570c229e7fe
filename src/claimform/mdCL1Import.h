#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

/// A value of the claim form that does not read as what its field holds (an
/// amount, a rate, a time, a count or a date), or that the field's box in
/// the program's dialogs would refuse (a negative rate, an amount out of
/// range), as the import met it.
struct CL1UnreadValue {
  std::string Item;   ///< "Disbursement 2 (Court fee)"
  std::string Field;  ///< "amount"
  std::string Text;   ///< as written in the claim form
  /// What the bill holds instead, where it could not take the text as
  /// written (a count, a date); empty when it did.
  std::string ReadAs;
  /// What the field takes ("a number from 0.00 to 999,999,999.99"), where
  /// its box would refuse the value; empty otherwise.
  std::string Takes;
  bool operator==(const CL1UnreadValue&) const = default;
};

/// Fills a new bill from a claim form: the court, the notes and the
/// narrative, an exceptional case's fixed fee, the groups with their rates
/// (in part's rate sets), the fee earners, counsel, enhancements, the
/// schedule of time, the disbursements and the correspondence counts. Every
/// part-level item goes into part. Reports progress; logs the claim-form fee
/// earners whose counts find no fee earner of the bill. Values are copied as
/// written; those imported that do not read as what their field holds, or
/// that the field's box would refuse, are given back, in the order of the
/// import.
std::vector<CL1UnreadValue> ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part,
                                      CL1ImportIdMap& map);

/// The message that names the values an import could not read or that their
/// fields do not take; empty when there are none.
std::string UnreadValuesMessage(const std::vector<CL1UnreadValue>& values);

/// Reads the claim form at path into form and a new bill. newBill makes the
/// new bill (and the program's current bill) and gives it; it is run once
/// before the form is read and once more when the file is not a claim form,
/// after the "Error" message. True when the bill was filled; the bill then
/// holds the activity-log entry of the import, and values that could not be
/// read have been named to the user in one message.
bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map);

}  // namespace qv
