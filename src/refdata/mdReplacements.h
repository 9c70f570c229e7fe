#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The virtual-key code of the space key.
inline constexpr long kSpaceKeyCode = 32;

/// Applies the typing replacements of the preferences to a text box's text
/// when the key is the space key: every whole word (a space, a line start
/// or the text's start before it, a space after it) that equals an input
/// text, or the input text with its first letter in upper case, becomes the
/// output text (first letter likewise). The caret moves by the change of
/// length, counted in characters, and stays within the text. Returns true
/// when the text's length changed; does nothing and returns false for any
/// other key.
bool ApplyReplacements(long keyCode, std::string& text, long& selStart);

/// The same with an explicit list of (input, output) pairs.
bool ApplyReplacements(long keyCode, std::string& text, long& selStart,
                       const std::vector<std::pair<std::string, std::string>>& replacements);

/// The character a key gives with no modifier held: " " for the space key,
/// the digit or the lower-case letter of a digit or letter key, and the
/// character of code 0 for any other key.
std::string KeyCodeToText(long keyCode);

/// True when every character is a letter A-Z, a-z or a digit (so true for
/// the empty text).
bool IsAlphaNumeric(std::string_view text);

}  // namespace qv
