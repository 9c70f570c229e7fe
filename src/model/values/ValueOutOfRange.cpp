#include "model/values/ValueOutOfRange.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "model/document/XmlDocument.h"
#include "model/document/mdXMLControl.h"

namespace qv {
namespace {

std::string ChildText(pugi::xml_node node, std::string_view element) {
  return XMLDecodeValue(ElementText(FirstChildElement(node, element)));
}

// "LettersIn" as "Letters In"; the time of a work item as "Time".
std::string FieldCaption(const std::string& field) {
  if (field == "TTime") return "Time";
  std::string caption;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(field[i - 1]))) caption += ' ';
    caption += field[i];
  }
  return caption;
}

// The reference of the bill's fee earner with this unique ID; the ID itself
// when the bill has none.
std::string FeeEarnerReference(pugi::xml_node entry, const std::string& uniqueID) {
  pugi::xml_node root = entry;
  while (root && std::strcmp(root.name(), "qmrbill") != 0) root = root.parent();
  for (pugi::xml_node earner : FirstChildElement(root, "feeearners").children()) {
    if (earner.type() == pugi::node_element && ChildText(earner, "uniqueid") == uniqueID)
      return ChildText(earner, "reference");
  }
  return uniqueID;
}

}  // namespace

ValueOutOfRange::ValueOutOfRange(pugi::xml_node entry, const std::string& field, const std::string& text)
    : std::overflow_error("whole number out of range: " + field + " \"" + text + "\"") {
  // From the part inwards, as the user finds the entry.
  std::vector<std::string> lines;
  for (pugi::xml_node n = entry; n; n = n.parent()) {
    if (std::strcmp(n.name(), "party") == 0)
      lines.insert(lines.begin(), "Party: " + ChildText(n, "name"));
    else if (std::strcmp(n.name(), "chronologystep") == 0)
      lines.insert(lines.begin(), "Step: " + ChildText(n, "description"));
    else if (std::strcmp(n.name(), "part") == 0)
      lines.insert(lines.begin(), "Part: " + ChildText(n, "description"));
  }
  const pugi::xml_node earner = FirstChildElement(entry, "feeearneruniqueid");
  if (earner && *ElementText(earner) != '\0')
    lines.push_back("Fee Earner: " + FeeEarnerReference(entry, ChildText(entry, "feeearneruniqueid")));
  lines.push_back("Field: " + FieldCaption(field));
  lines.push_back("Text: " + text);
  for (const std::string& line : lines) {
    if (!entry_.empty()) entry_ += "\r\n";
    entry_ += line;
  }
}

}  // namespace qv
