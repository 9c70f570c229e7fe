/*
 * Converts between Windows-1252 and UTF-8 by way of code points. ToUtf8 maps a byte with
 * ToCodePoint and encodes it with AppendUtf8; FromUtf8 decodes with NextCodePoint and finds the
 * byte with FromCodePoint. ASCII is the same in both encodings and skips these steps.
 */
#include "services/Windows1252.h"

namespace qv {
namespace {

// Code points of bytes 0x80 to 0x9F; the five undefined bytes keep their own code.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Windows1252::ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

int Windows1252::FromCodePoint(char32_t cp) {
  // Codes 0x80 to 0x9F are left to the table: U+0081 is found there as its own byte, while U+0080
  // is not and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  return -1;
}

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void Windows1252::AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The caller must pass a position inside the text, since the first byte is read unchecked.
char32_t Windows1252::NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    // A continuation byte cannot start a sequence; moving on by one byte lets the caller's loop
    // advance and find the next valid start.
    ++pos;
    return 0xFFFD;
  }
  // The text ends inside the sequence. E2 82 at the end gives U+FFFD twice, as the 82 is then read
  // on its own.
  if (pos + len > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are malformed.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach,
  // and is refused.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += len;
  return cp;
}

std::string Windows1252::ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a guess at the growth, as a byte above 0x7F takes two or three bytes in UTF-8; the string
  // grows further if needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII, nearly all of a bill, are copied whole.
    std::size_t end = pos;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    out.append(bytes.data() + pos, end - pos);
    pos = end;
    if (pos < bytes.size()) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(bytes[pos++])));
  }
  return out;
}

std::string Windows1252::ToUtf8(std::string&& bytes) {
  bool ascii = true;
  for (const char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::move(bytes);
  // A single byte above 0x7F sends the whole text through the copying overload.
  return ToUtf8(std::string_view(bytes));
}

std::string Windows1252::FromUtf8(std::string_view utf8) {
  std::string out;
  // Enough for any input, since each step writes no more bytes than it reads.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {  // runs of ASCII, nearly all of a bill, are copied whole
      std::size_t end = pos + 1;
      while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
      out.append(utf8.data() + pos, end - pos);
      pos = end;
      continue;
    }
    const int byte = FromCodePoint(NextCodePoint(utf8, pos));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace qv
