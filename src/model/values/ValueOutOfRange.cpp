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

// The bill's element that holds the entry; none for an entry outside a bill.
pugi::xml_node BillOf(pugi::xml_node entry) {
  pugi::xml_node root = entry;
  while (root && std::strcmp(root.name(), "qmrbill") != 0) root = root.parent();
  return root;
}

// The reference of the bill's fee earner with this unique ID; the ID itself
// when the bill has none.
std::string FeeEarnerReference(pugi::xml_node entry, const std::string& uniqueID) {
  const pugi::xml_node root = BillOf(entry);
  for (pugi::xml_node earner : FirstChildElement(root, "feeearners").children()) {
    if (earner.type() == pugi::node_element && ChildText(earner, "uniqueid") == uniqueID)
      return ChildText(earner, "reference");
  }
  return uniqueID;
}

// The part whose unique ID the entry names (a rate set's part).
pugi::xml_node PartByUniqueID(pugi::xml_node root, const std::string& uniqueID) {
  for (pugi::xml_node part : FirstChildElement(root, "parts").children())
    if (part.type() == pugi::node_element && ChildText(part, "uniqueid") == uniqueID) return part;
  return {};
}

// The entries that hold others, or that the user finds by a name of their
// own, with the caption and the element of that name.
struct Holder {
  const char* element;
  const char* caption;
  const char* name;
};
constexpr Holder kHolders[] = {
    {"part", "Part", "description"},          {"feeearnergroup", "Fee Earner Group", "reference"},
    {"counsel", "Counsel", "name"},           {"party", "Party", "name"},
    {"chronologystep", "Step", "description"}, {"enhancement", "Enhancement", "name"},
    {"splitparty", "Split Party", "name"},
};

}  // namespace

std::string DescribeStoredEntry(pugi::xml_node entry, const std::string& field, const std::string& text) {
  // From the part inwards, as the user finds the entry.
  std::vector<std::string> lines;
  for (pugi::xml_node n = entry; n; n = n.parent()) {
    for (const Holder& holder : kHolders)
      if (std::strcmp(n.name(), holder.element) == 0)
        lines.insert(lines.begin(), std::string(holder.caption) + ": " + ChildText(n, holder.name));
  }
  // A rate set lies in its group, and names its part.
  if (std::strcmp(entry.name(), "rateset") == 0) {
    if (const pugi::xml_node part = PartByUniqueID(BillOf(entry), ChildText(entry, "partuniqueid")))
      lines.insert(lines.begin(), "Part: " + ChildText(part, "description"));
  }
  const pugi::xml_node earner = FirstChildElement(entry, "feeearneruniqueid");
  if (earner && *ElementText(earner) != '\0')
    lines.push_back("Fee Earner: " + FeeEarnerReference(entry, ChildText(entry, "feeearneruniqueid")));
  lines.push_back("Field: " + FieldCaption(field));
  lines.push_back("Text: " + text);
  std::string described;
  for (const std::string& line : lines) {
    if (!described.empty()) described += "\r\n";
    described += line;
  }
  return described;
}

ValueOutOfRange::ValueOutOfRange(pugi::xml_node entry, const std::string& field, const std::string& text)
    : std::overflow_error("whole number out of range: " + field + " \"" + text + "\""),
      entry_(DescribeStoredEntry(entry, field, text)) {}

}  // namespace qv
