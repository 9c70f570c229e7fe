#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "model/document/XmlDocument.h"

namespace qv {

/// Appends to element a deep copy of every child of the template's top
/// element that element has no child of the same name for, in template
/// order. Existing children are never changed, moved or removed. One level
/// deep. Does nothing when element is nothing.
void GenerateMissingNodes(const XmlNode& element, std::string_view templateText);

/// The same with an already parsed template element.
void GenerateMissingNodes(pugi::xml_node element, pugi::xml_node templateRoot);

}  // namespace qv
