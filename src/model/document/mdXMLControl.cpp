/*
 * Codes and decodes stored values, and loads documents whose top element must have an expected
 * name.
 */
#include "model/document/mdXMLControl.h"

#include "model/document/mdURLEncode.h"
#include "model/document/mdXMLReplaceProblemCharacters.h"

namespace qv {

// The replacement is one way: a tab comes back from XMLDecodeValue as a space.
std::string XMLEncodeValue(std::string_view value) {
  return URLEncode(ReplaceProblemCharacters(value));
}

std::string XMLDecodeValue(std::string_view text) { return URLDecode(text); }

std::string_view TrimTrailingNuls(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

XmlNode LoadXMLRoot(std::string_view text, std::string_view rootName) {
  return LoadXMLRootFrom(std::string(TrimTrailingNuls(text)), rootName);
}

XmlNode LoadXMLRootFrom(std::string text, std::string_view rootName) {
  // The trimmed view is used only for its length, as it points into text itself.
  text.resize(TrimTrailingNuls(text).size());
  if (text.empty()) return {};
  XmlDocumentPtr doc = XmlDocument::Create();
  if (!doc->Parse(std::move(text))) return {};
  pugi::xml_node root = doc->Pugi().document_element();
  if (!root || rootName != root.name()) return {};
  // The handle shares ownership of doc, which keeps the tree alive after the return.
  return XmlNode(doc, root);
}

}  // namespace qv
