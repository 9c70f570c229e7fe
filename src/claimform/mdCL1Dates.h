#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A claim-form date as a bill date "dd/mm/yyyy". The undated marks
/// ("31/12/29" and the empty text) and a text that is not a date give the
/// bill's undated mark "01/01/1700"; two-digit years 00 to 29 are 2000 to
/// 2029 and 30 to 99 are 1930 to 1999.
std::string BillDateFromCL1(std::string_view cl1Date);

/// A bill date as a claim-form date "dd/mm/yy". The undated marks (the
/// empty text and "01/01/1700") and a text that is not a date give the
/// claim form's undated mark "31/12/29".
std::string CL1DateFromBill(std::string_view billDate);

}  // namespace qv
