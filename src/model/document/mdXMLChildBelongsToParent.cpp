/*
 * Compares element identity, not names or content; an empty handle gives false.
 */
#include "model/document/mdXMLChildBelongsToParent.h"

namespace qv {

bool ChildBelongsToParent(const XmlNode& child, const XmlNode& parent) {
  if (!child || !parent) return false;
  return child.Raw().parent() == parent.Raw();
}

}  // namespace qv
