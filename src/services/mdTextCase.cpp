/*
 * Changes and compares letter case in UTF-8 text, for the letters of Windows-1252 only.
 * LowerCaseText treats pure ASCII text byte by byte and otherwise decodes each character, maps it
 * with ToLower and encodes it again only if it changed. EqualsIgnoringCase folds both sides as it
 * walks them, so it builds no strings.
 */
#include "services/mdTextCase.h"

#include "services/Windows1252.h"

namespace qv {
namespace {

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // Capitals here lie 0x20 below their small letters; 0xD7 is the multiplication sign, not a
  // letter.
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
  // 0xF7 is the division sign. 0xFF is left to the switch, since its capital lies outside this
  // block, and 0xDF (ß) stays as it is.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    case 0xFF: return 0x178;
    default: return c;
  }
}

bool IsAscii(std::string_view text) {
  // Read as unsigned, because a signed char would make bytes from 0x80 up negative and let them
  // pass as ASCII.
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

}  // namespace

void LowerCaseText(std::string_view text, std::string& out) {
  // Cleared before text is read, so text must not be a view into out.
  out.clear();
  if (IsAscii(text)) {
    // Most texts (property names, file extensions, plain English) need no
    // decoding: their only letters are A to Z.
    out.append(text);
    for (char& c : out) c = LowerAscii(c);
    return;
  }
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
}

std::string LowerCaseText(std::string_view text) {
  std::string out;
  LowerCaseText(text, out);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    // The shortcut needs ASCII on both sides; otherwise both are decoded, and i and j may advance
    // by different numbers of bytes.
    if (ca < 0x80 && cb < 0x80) {
      if (LowerAscii(a[i]) != LowerAscii(b[j])) return false;
      ++i;
      ++j;
      continue;
    }
    const std::size_t startA = i, startB = j;
    const char32_t pa = Windows1252::NextCodePoint(a, i);
    const char32_t pb = Windows1252::NextCodePoint(b, j);
    if (ToLower(pa) != ToLower(pb)) return false;
    // Malformed bytes all decode as U+FFFD: those must match byte for byte.
    if (pa == 0xFFFD && a.substr(startA, i - startA) != b.substr(startB, j - startB)) return false;
  }
  // Both must be used up: "ab" against "abc" ends the loop with j at 2 of 3, so they differ.
  return i == a.size() && j == b.size();
}

std::string UpperCaseFirst(std::string_view text) {
  if (text.empty()) return {};
  std::size_t pos = 0;
  const char32_t c = Windows1252::NextCodePoint(text, pos);
  const char32_t upper = ToUpper(c);
  // Returning the original here also keeps a malformed first byte as it was, instead of encoding
  // U+FFFD in its place.
  if (upper == c) return std::string(text);
  std::string out;
  Windows1252::AppendUtf8(out, upper);
  out.append(text.substr(pos));
  return out;
}

long CharacterCount(std::string_view text) {
  long count = 0;
  // Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx): "é" is C3 A9 and counts
  // once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace qv
