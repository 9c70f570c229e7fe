#pragma once

#include <string>

namespace qv {

/// The text when it has at most length characters, else its first length
/// characters and "...". Characters, not bytes, are counted.
std::string TrimToLength(const std::string& text, long length);

}  // namespace qv
