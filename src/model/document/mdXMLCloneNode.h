#pragma once

#include "model/document/XmlDocument.h"

namespace qv {

/// Makes target a copy of source that keeps its own uniqueid and orderid:
/// target is stripped, then gains a deep copy of every child of source whose
/// name it lacks (the first of each name). The caller re-renders the object
/// that wraps target.
void CloneNode(const XmlNode& source, const XmlNode& target);

}  // namespace qv
