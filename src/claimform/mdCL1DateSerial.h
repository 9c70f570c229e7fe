#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A claim-form date, day/month/year, as an eight-digit key year, month and
/// day ("05/03/08" gives "20080305"). A year of one or two digits is read in
/// the window 1930 to 2029 (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to
/// 1999), so the undated mark "31/12/29" gives "20291231"; a four-digit year
/// is taken as it stands. A text that is not a real date gives the empty
/// text.
std::string CL1DateSerial(std::string_view dDate);

}  // namespace qv
