#include "model/document/mdXMLCloneNode.h"

#include "model/document/mdXMLGenerateNodes.h"
#include "model/document/mdXMLStripNode.h"

namespace qv {

void CloneNode(const XmlNode& source, const XmlNode& target) {
  if (!source || !target) return;
  // Work from a copy of the source, so that nothing is shared with it and a
  // source that lies inside the target survives the strip.
  pugi::xml_document copy;
  copy.append_copy(source.Raw());
  NoteXmlWrite();
  StripNode(target);
  GenerateMissingNodes(target.Raw(), copy.document_element());
}

}  // namespace qv
