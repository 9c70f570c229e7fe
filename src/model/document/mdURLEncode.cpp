#include "model/document/mdURLEncode.h"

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
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '+') {
      out += ' ';
      ++pos;
    } else if (c == '%') {
      ++pos;
      // The value of the hex digits with which the next two characters begin.
      int value = 0;
      bool digits = true;
      for (int i = 0; i < 2 && pos < text.size(); ++i) {
        const char32_t cp = Windows1252::NextCodePoint(text, pos);
        const int h = HexValue(cp);
        if (h < 0) digits = false;
        if (digits) value = value * 16 + h;
      }
      Windows1252::AppendUtf8(out, Windows1252::ToCodePoint(static_cast<unsigned char>(value)));
    } else {
      // Everything up to the next coded character is copied as it stands (no
      // byte of a multi-byte character is a '+' or a '%').
      const std::size_t next = text.find_first_of("+%", pos);
      const std::size_t end = next == std::string_view::npos ? text.size() : next;
      out.append(text.substr(pos, end - pos));
      pos = end;
    }
  }
  return out;
}

}  // namespace qv
