#include "model/document/mdURLEncode.h"

#include <algorithm>
#include <cstring>

#include "services/Windows1252.h"

namespace qv {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

}  // namespace

std::string URLEncode(std::string_view value) {
  const std::string bytes = Windows1252::FromUtf8(value);
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      out += static_cast<char>(b);
    } else if (b == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

std::string URLDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size) {
    if (text[pos] == '%') {
      // The common case: two hex digits for a character below 0x80, which
      // is that byte in every coding.
      if (pos + 2 < size) {
        const int high = HexValue(static_cast<unsigned char>(text[pos + 1]));
        const int low = HexValue(static_cast<unsigned char>(text[pos + 2]));
        if (high >= 0 && high < 8 && low >= 0) {
          out += static_cast<char>(high * 16 + low);
          pos += 3;
          continue;
        }
      }
      ++pos;
      // The value of the hex digits with which the next two characters begin.
      int value = 0;
      bool digits = true;
      for (int i = 0; i < 2 && pos < size; ++i) {
        const char32_t cp = Windows1252::NextCodePoint(text, pos);
        const int h = HexValue(cp);
        if (h < 0) digits = false;
        if (digits) value = value * 16 + h;
      }
      Windows1252::AppendUtf8(out, Windows1252::ToCodePoint(static_cast<unsigned char>(value)));
      continue;
    }
    // Everything up to the next '%' is copied as it stands, a '+' read as a
    // space (no byte of a multi-byte character is a '+' or a '%').
    const void* next = std::memchr(text.data() + pos, '%', size - pos);
    const std::size_t end = next ? static_cast<std::size_t>(static_cast<const char*>(next) - text.data()) : size;
    const std::size_t from = out.size();
    out.append(text.data() + pos, end - pos);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '+', ' ');
    pos = end;
  }
  return out;
}

}  // namespace qv
