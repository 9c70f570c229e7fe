#pragma once

#include <string>
#include <string_view>

namespace qv {

/// The text with every letter turned to lower case. Letters are those of the
/// Windows-1252 code page (A to Z, the accented capitals, Š, Œ, Ž and Ÿ);
/// every other character is kept as it is.
std::string LowerCaseText(std::string_view text);
/// The same, written over `out` (whose memory is reused).
void LowerCaseText(std::string_view text, std::string& out);

/// Whether two texts are the same once both are in lower case (letters as
/// for LowerCaseText).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The text with its first character turned to upper case (letters as for
/// LowerCaseText) and the rest unchanged.
std::string UpperCaseFirst(std::string_view text);

/// The number of characters (code points) of a UTF-8 text.
long CharacterCount(std::string_view text);

}  // namespace qv
