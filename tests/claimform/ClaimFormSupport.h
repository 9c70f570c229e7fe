#pragma once

#include <memory>
#include <string>
#include <vector>

#include "claimform/clsCL1Form.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// A claim form read from text, with fakes in force for its messages.
struct LoadedForm {
  FakeContext fakes;
  TempFolder folder;
  clsCL1Form form;

  /// Loads text as a ".cl1" file; the result of LoadXML.
  bool Load(const std::string& text) {
    const std::string file = folder / "claim.cl1";
    TempFolder::Put(file, text);
    return form.LoadXML(file);
  }
};

/// The names of an element's child elements, in order.
inline std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names.push_back(c.name());
  return names;
}

/// A form file whose lists and sections are those given; the rest of the
/// root comes from the template when it loads.
inline std::string FormText(const std::string& body) { return "<qmkform>" + body + "</qmkform>"; }

}  // namespace qv::testing
