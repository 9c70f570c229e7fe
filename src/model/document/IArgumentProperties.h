#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// An object that also answers reads of properties that take one argument,
/// such as a count for one fee earner (a list grid's column passes the
/// argument, read from another object).
class IArgumentProperties {
 public:
  virtual ~IArgumentProperties() = default;
  /// The property's value as text; nothing when the object has no such
  /// property.
  virtual std::optional<std::string> ReadPropertyWithArgument(std::string_view name,
                                                               std::string_view argument) const = 0;
};

}  // namespace qv
