/*
 * Filters the text in one pass, byte by byte; the output is never longer than the input, so one
 * reservation is enough.
 */
#include "model/document/mdXMLReplaceProblemCharacters.h"

namespace qv {

std::string ReplaceProblemCharacters(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\xC2' && i + 1 < value.size() && value[i + 1] == '\xB4') {  // U+00B4 in UTF-8
      out += '\'';
      ++i;
    } else if (c == '\t') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace qv
