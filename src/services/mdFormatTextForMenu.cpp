/*
 * Copies byte by byte, which keeps UTF-8 intact: no multibyte character contains an "&" byte.
 */
#include "services/mdFormatTextForMenu.h"

namespace qv {

std::string FormatTextForMenu(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += c;
  }
  if (out == "-") return "\xE2\x80\x94";
  return out;
}

}  // namespace qv
