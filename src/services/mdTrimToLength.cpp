/*
 * Cuts a UTF-8 text after a given number of code points, so no character is split; a negative
 * length counts as 0.
 */
#include "services/mdTrimToLength.h"

#include "services/Windows1252.h"

namespace qv {

std::string TrimToLength(const std::string& text, long length) {
  if (length < 0) length = 0;
  std::size_t pos = 0;
  long count = 0;
  while (pos < text.size() && count < length) {
    Windows1252::NextCodePoint(text, pos);
    ++count;
  }
  if (pos >= text.size()) return text;
  return text.substr(0, pos) + "...";
}

}  // namespace qv
