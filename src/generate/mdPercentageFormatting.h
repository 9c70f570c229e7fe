#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A percentage as shown after labels such as "VAT @ ": the number in
/// general form followed by "%" ("17.50" is "17.5%", "100.00" is "100%").
/// The text is read with "." as the decimal point whatever the locale; a
/// text that does not begin with a number reads as 0 ("0%").
std::string FormatPercentage(std::string_view percent);

}  // namespace qv
