#include "services/mdFontSubstitutes.h"

#include "services/mdTextCase.h"

namespace qv {

namespace {

struct Twin {
  std::string_view family;
  std::string_view twin;
};

// Faces free to install that share their widths with the common faces
// that bills and Word documents name: the Liberation faces (installed with
// the program), Carlito and Caladea.
constexpr Twin kTwins[] = {
    {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"Helvetica", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},      {"Calibri", "Carlito"},       {"Cambria", "Caladea"},
};

}  // namespace

std::string_view MetricTwinOf(std::string_view family) {
  for (const Twin& t : kTwins)
    if (EqualsIgnoringCase(family, t.family)) return t.twin;
  return {};
}

std::string DocumentFontFace(std::string_view family, const std::function<bool(std::string_view)>& installed) {
  if (installed(family)) return std::string(family);
  const std::string_view twin = MetricTwinOf(family);
  if (!twin.empty() && installed(twin)) return std::string(twin);
  return std::string(family);
}

}  // namespace qv
