#pragma once

#include "model/document/XmlDocument.h"

namespace qv {

/// Removes every child element of element but those named "uniqueid" and
/// "orderid".
void StripNode(const XmlNode& element);

}  // namespace qv
