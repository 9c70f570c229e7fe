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

/// How the bill reads a value of the claim form that the import wrote into
/// it.
enum class CL1ValueReading {
  AsWritten,           ///< as written; the field's box would refuse it all the same
  Otherwise,           ///< not as written: the bill takes it as `TakenAs` says
  TooLargeForTheBill,  ///< too large to work with: the bill cannot be generated
};

/// A value of the claim form to check once imported: one that the field's
/// box in the program's dialogs would refuse, which the bill keeps as
/// written (a negative rate, an amount out of range, "12x"), with how the
/// bill reads it; or a date that does not read as one.
struct CL1ValueToCheck {
  std::string Item;   ///< "Disbursement 2 (Court fee)"
  std::string Field;  ///< "amount"
  std::string Text;   ///< as written in the claim form
  CL1ValueReading Reading = CL1ValueReading::AsWritten;
  /// What the bill takes from the text until it is corrected, as the
  /// field's box shows a value ("12.00", "01:03", "3", "undated"), where
  /// it reads it otherwise than written; empty otherwise.
  std::string TakenAs;
  /// What the field takes ("a number from 0.00 to 999,999,999.99", "a time
  /// in hours and minutes, such as 1:30"), where its box would refuse the
  /// value; empty otherwise.
  std::string Takes;
  bool operator==(const CL1ValueToCheck&) const = default;
};

/// Fills a new bill from a claim form: the court, the notes and the
/// narrative, an exceptional case's fixed fee, the groups with their rates
/// (in part's rate sets), the fee earners, counsel, enhancements, the
/// schedule of time, the disbursements and the correspondence counts. Every
/// part-level item goes into part. Reports progress; logs the claim-form fee
/// earners whose counts find no fee earner of the bill. A number (an
/// amount, a rate, a percentage, a count or a time) that the field's box
/// would take is stored as that box stores it ("1,234.50" and "£95" as
/// "1234.50" and "95.00", "1.5" hours as "01:30"), so that the bill, its
/// lists and the box read it alike; one that the box would refuse is kept
/// as written (a count as the claim form reads it), and a date is stored as
/// the bill writes dates. The values kept that the box would refuse, or
/// that the bill does not read as written, are given back in the order of
/// the import, each with how the bill reads it.
std::vector<CL1ValueToCheck> ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part,
                                      CL1ImportIdMap& map);

/// The message that names the values of an import to check, in two groups:
/// those the bill does not read as written, each with what the bill takes
/// from it, and those it reads as written that the field's box would
/// refuse. Empty when there are none.
std::string ValuesToCheckMessage(const std::vector<CL1ValueToCheck>& values);

/// Reads the claim form at path into form and a new bill. newBill makes the
/// new bill (and the program's current bill) and gives it; it is run once
/// before the form is read and once more when the file is not a claim form,
/// after the "Error" message. True when the bill was filled; the bill then
/// holds the activity-log entry of the import, and the values to check have
/// been named to the user in one message, "Values to Check".
bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map);

}  // namespace qv
