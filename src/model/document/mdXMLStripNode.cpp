/*
 * Clears an element down to its two kept children, moving the others to the document's detached
 * holder.
 */
#include "model/document/mdXMLStripNode.h"

#include <cstring>
#include <vector>

namespace qv {

void StripNode(const XmlNode& element) {
  if (!element) return;
  // Gathered first, since a moved child's next sibling would no longer be in element.
  std::vector<pugi::xml_node> doomed;
  for (pugi::xml_node c = element.Raw().first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (std::strcmp(c.name(), "uniqueid") != 0 && std::strcmp(c.name(), "orderid") != 0)
      doomed.push_back(c);
  }
  for (pugi::xml_node c : doomed) element.RemoveChild(XmlNode(element.Document(), c));
}

}  // namespace qv
