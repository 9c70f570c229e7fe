#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace qv {

/// The text of a resource of the program by name and type (for example
/// "xmlPROBill", "QUORVELIXXML"), converted from Windows-1252, trailing NUL
/// bytes included. Read once per run and kept in the resource cache.
/// A resource the program does not hold is a fault of the build and throws.
const std::string& GetResourceData(std::string_view name, std::string_view type);

/// The top element of a template resource, parsed once per run. New objects
/// copy it rather than parsing their template again.
pugi::xml_node GetTemplateRoot(std::string_view name, std::string_view type);

/// How many times a resource has been read from the program's resources
/// (not from the cache); lets tests see the cache at work.
int ResourceReadCount();

}  // namespace qv
