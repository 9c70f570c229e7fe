/*
 * Looks up a Word version by exact text, so "12.0" gives "2007" while "12" gives "Unknown".
 */
#include "word/mdWordVersion.h"

namespace qv {

std::string WordVersionName(const std::string& versionNumber) {
  static constexpr struct {
    const char* number;
    const char* name;
  } kVersions[] = {{"7.0", "97"},    {"8.0", "98"},    {"9.0", "2000"},
                   {"10.0", "2002"}, {"11.0", "2003"}, {"12.0", "2007"}};
  for (const auto& v : kVersions)
    if (versionNumber == v.number) return v.name;
  return "Unknown";
}

}  // namespace qv
