#include "services/mdFontSubstitutes.h"

#include <algorithm>

namespace qv {

namespace {

struct Twin {
  std::string_view family;
  std::string_view twin;
};

// The Liberation faces, installed with the program, share their widths with
// the common Windows faces that bills and Word documents name.
constexpr Twin kTwins[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string_view MetricTwinOf(std::string_view family) {
  for (const Twin& t : kTwins)
    if (SameName(family, t.family)) return t.twin;
  return {};
}

std::string DocumentFontFace(std::string_view family, const std::function<bool(std::string_view)>& installed) {
  if (installed(family)) return std::string(family);
  const std::string_view twin = MetricTwinOf(family);
  if (!twin.empty() && installed(twin)) return std::string(twin);
  return std::string(family);
}

}  // namespace qv
