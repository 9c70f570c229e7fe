#pragma once

#include <string>
#include <string_view>

namespace qv {

/// Conversion between the program's text (UTF-8) and the Windows-1252 bytes
/// in which bills, databases and the coded values are kept.
class Windows1252 {
 public:
  /// Bytes of Windows-1252 to UTF-8. Every byte maps to a character; the five
  /// bytes the code page leaves undefined map to the C1 control of that code.
  static std::string ToUtf8(std::string_view bytes);
  /// The same, taking the bytes over: a text all of ASCII, as nearly every
  /// bill is, is the same in UTF-8 and is handed back without a copy.
  static std::string ToUtf8(std::string&& bytes);

  /// UTF-8 to Windows-1252 bytes. A character the code page cannot hold, and
  /// a malformed UTF-8 sequence, become "?".
  static std::string FromUtf8(std::string_view utf8);

  /// The Unicode code point of one Windows-1252 byte.
  static char32_t ToCodePoint(unsigned char byte);

  /// The byte of a code point, or -1 when the code page lacks it.
  static int FromCodePoint(char32_t cp);

  /// Appends the UTF-8 form of a code point.
  static void AppendUtf8(std::string& out, char32_t cp);

  /// Decodes the UTF-8 sequence at text[pos], advancing pos; malformed input
  /// gives U+FFFD and advances one byte.
  static char32_t NextCodePoint(std::string_view text, std::size_t& pos);
};

}  // namespace qv
