#include "services/mdTextCase.h"

#include "services/Windows1252.h"

namespace qv {
namespace {

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x160: return 0x161;  // Š
    case 0x152: return 0x153;  // Œ
    case 0x17D: return 0x17E;  // Ž
    case 0x178: return 0xFF;   // Ÿ
    default: return c;
  }
}

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    case 0xFF: return 0x178;
    default: return c;
  }
}

}  // namespace

std::string LowerCaseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = Windows1252::NextCodePoint(text, pos);
    const char32_t lower = ToLower(c);
    if (lower == c)
      out.append(text.substr(start, pos - start));  // kept byte for byte
    else
      Windows1252::AppendUtf8(out, lower);
  }
  return out;
}

std::string UpperCaseFirst(std::string_view text) {
  if (text.empty()) return {};
  std::size_t pos = 0;
  const char32_t c = Windows1252::NextCodePoint(text, pos);
  const char32_t upper = ToUpper(c);
  if (upper == c) return std::string(text);
  std::string out;
  Windows1252::AppendUtf8(out, upper);
  out.append(text.substr(pos));
  return out;
}

long CharacterCount(std::string_view text) {
  long count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace qv
