#include "word/FontWidths.h"

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

struct Row {
  char32_t code;
  int regular;
  int bold;
};

constexpr Row kSerif[256] = {
#include "word/FontWidthsData.inc"
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

FontWidths FontWidths::ForFont(const std::string& name) {
  FontWidths widths;
  const std::string lower = Lower(name);
  widths.known_ = lower == "times new roman" || lower == "liberation serif";
  return widths;
}

int FontWidths::Advance(char32_t c, bool bold) const {
  if (!known_) return kWidest;
  const Row* row = nullptr;
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    row = &kSerif[c];
  } else {
    for (int b = 0x80; b < 0xA0; ++b)
      if (kSerif[b].code == c) row = &kSerif[b];
  }
  if (row == nullptr || row->code != c) return kWidest;
  const int advance = bold ? row->bold : row->regular;
  return advance > 0 ? advance : kWidest;
}

}  // namespace qv
