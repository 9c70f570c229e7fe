#pragma once

#include <string>

namespace qv {

class clsPROBill;

/// The text of a sheet's "Solicitor Details" line: the solicitor block of
/// the bill's last part in the user's order (the part whose OrderID is the
/// number of parts). Its name, each address line and the postcode that are
/// not empty, then "Tel: ", "Fax: ", "DX: " and "Ref: " lines for the values
/// that are not empty; lines separated by CR LF, none after the last.
///
/// Where no part bears that OrderID (numbers with gaps in a file from
/// elsewhere) the last part in the user's order is read; a bill without
/// parts gives the empty text.
std::string GetSolicitorDetails(const clsPROBill& bill);

}  // namespace qv
