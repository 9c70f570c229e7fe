#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// The metric-compatible twin of a document font: a face whose every
/// character has the same width, so that text wraps where it does in the
/// font itself ("Times New Roman" to "Liberation Serif", "Arial" and
/// "Helvetica" to "Liberation Sans", "Courier New" to "Liberation Mono",
/// "Calibri" to "Carlito", "Cambria" to "Caladea"). Names are matched
/// without regard to case; empty for a font without a twin.
std::string_view MetricTwinOf(std::string_view family);

/// The face to lay a document font out in: the font itself when it is
/// installed, else its twin when that is installed, else the font's own
/// name (left to the system's nearest face).
std::string DocumentFontFace(std::string_view family, const std::function<bool(std::string_view)>& installed);

}  // namespace qv
