/*
 * Converts dates between bill and claim form by way of the eight-digit key, swapping one side's
 * undated mark for the other's.
 */
#include "claimform/mdCL1Dates.h"

#include "claimform/mdCL1DateSerial.h"

namespace qv {
namespace {

constexpr std::string_view kBillUndated = "01/01/1700";
constexpr std::string_view kCL1Undated = "31/12/29";

}  // namespace

std::string BillDateFromCL1(std::string_view cl1Date) {
  // The mark is itself a real date, so it must be caught before the key is made.
  if (cl1Date.empty() || cl1Date == kCL1Undated) return std::string(kBillUndated);
  const std::string serial = CL1DateSerial(cl1Date);  // yyyymmdd
  if (serial.size() != 8) return std::string(kBillUndated);
  return serial.substr(6, 2) + "/" + serial.substr(4, 2) + "/" + serial.substr(0, 4);
}

std::string CL1DateFromBill(std::string_view billDate) {
  if (billDate.empty() || billDate == kBillUndated) return std::string(kCL1Undated);
  const std::string serial = CL1DateSerial(billDate);
  if (serial.size() != 8) return std::string(kCL1Undated);
  // Drops the century: 1925 becomes "25", which reads back as 2025.
  return serial.substr(6, 2) + "/" + serial.substr(4, 2) + "/" + serial.substr(2, 2);
}

}  // namespace qv
