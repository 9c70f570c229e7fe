#pragma once

#include <string>
#include <string_view>

namespace qv {

/// Codes a value for storage: letters and digits kept, a space as "+", every
/// other byte of its Windows-1252 form as "%" and two upper-case hex digits.
/// A character the code page lacks is stored as "?" (%3F).
std::string URLEncode(std::string_view value);

/// Decodes a stored text: "+" is a space, "%" and the next two characters a
/// byte of Windows-1252 (a short or malformed escape still consumes them),
/// anything else is kept. Never fails.
std::string URLDecode(std::string_view text);

}  // namespace qv
