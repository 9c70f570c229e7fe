#pragma once

#include <string>

namespace qv {

class clsPROBill;

/// The text of a sheet's "VAT Details" line: the VAT registration number of
/// each solicitor named by the bill's parts (the first part naming a
/// solicitor gives its number), one line each, CR LF after every line.
/// Empty when no part names a solicitor.
std::string GetVATDetails(const clsPROBill& bill);

}  // namespace qv
