#include "model/document/mdXMLGenerateNodes.h"

#include <cstring>

#include "model/document/mdXMLControl.h"

namespace qv {

void GenerateMissingNodes(pugi::xml_node element, pugi::xml_node templateRoot) {
  if (!element || !templateRoot) return;
  // Elements read from files usually hold the template's children in the
  // template's order, so a cursor walking alongside finds most of them at
  // once; anything else falls back to a search of the element's children.
  pugi::xml_node cursor = element.first_child();
  for (pugi::xml_node t = templateRoot.first_child(); t; t = t.next_sibling()) {
    if (t.type() != pugi::node_element) continue;
    while (cursor && cursor.type() != pugi::node_element) cursor = cursor.next_sibling();
    if (cursor && std::strcmp(cursor.name(), t.name()) == 0) {
      cursor = cursor.next_sibling();
      continue;
    }
    if (!FirstChildElement(element, t.name())) {
      NoteXmlWrite();
      element.append_copy(t);
    }
  }
}

void GenerateMissingNodes(const XmlNode& element, std::string_view templateText) {
  if (!element) return;
  pugi::xml_document doc;
  templateText = TrimTrailingNuls(templateText);
  if (!doc.load_buffer(templateText.data(), templateText.size(), pugi::parse_default,
                       pugi::encoding_utf8))
    return;
  GenerateMissingNodes(element.Raw(), doc.document_element());
}

}  // namespace qv
