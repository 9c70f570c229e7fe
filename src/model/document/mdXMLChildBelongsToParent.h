#pragma once

#include "model/document/XmlDocument.h"

namespace qv {

/// True when the parent of child is the very element parent.
bool ChildBelongsToParent(const XmlNode& child, const XmlNode& parent);

}  // namespace qv
