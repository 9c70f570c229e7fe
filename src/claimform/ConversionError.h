#pragma once

#include <stdexcept>
#include <string>

namespace qv {

/// A stored text that had to be a number and is not.
class ConversionError : public std::invalid_argument {
 public:
  explicit ConversionError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace qv
