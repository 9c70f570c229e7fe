#include "refdata/mdDatabaseDocument.h"

#include "model/document/mdXMLControl.h"
#include "model/document/mdXMLGenerateNodes.h"
#include "refdata/mdDatabasePath.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {

XmlNode LoadDatabaseRoot(const std::string& path, std::string_view rootName, const std::string& templateText) {
  XmlNode root = LoadXMLRootFrom(ReadTextDocument(path, true), rootName);
  if (!root) root = LoadXMLRoot(templateText, rootName);
  GenerateMissingNodes(root, templateText);
  return root;
}

bool SaveDatabaseText(const std::string& text, const char* fileName) {
  // A folder that has gone while the program runs costs this save only; the
  // open bill's work is not put at risk by ending the program.
  const std::optional<std::string> folder = GetDatabasePath();
  if (!folder) return false;
  return WriteTextDocument(text, *folder + "/" + fileName, true);
}

}  // namespace qv
