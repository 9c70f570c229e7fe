#include "claimform/clsCL1Section.h"

#include "model/document/mdGetResourceData.h"
#include "model/document/mdXMLGenerateNodes.h"

namespace qv {

clsCL1Section::clsCL1Section(const StoredClassInfo& info)
    : StoredObject(info, kAdopt, XmlNode()),
      sTemplateXML(SerialiseElement(FirstChildElement(GetTemplateRoot("xmlCL1Form", kCL1TemplateType),
                                                      info.ElementName()))) {}

pugi::xml_node clsCL1Section::TemplateElement() const {
  return FirstChildElement(GetTemplateRoot("xmlCL1Form", kCL1TemplateType), Info().ElementName());
}

void clsCL1Section::XMLNode(const XmlNode& node) {
  // Through the foundation with no element first, so that nothing found in
  // the previous element is remembered; the completion is the section's own,
  // since its template is a part of the form's.
  StoredObject::XMLNode(XmlNode());
  node_ = node;
  GenerateMissingNodes(node_.Raw(), TemplateElement());
}

}  // namespace qv
