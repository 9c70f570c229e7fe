#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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

/// Saves form at path as a claim form written by hand would hold it: "£",
/// "," and "." as they stand (the pound sign as the byte of Windows-1252),
/// where the program writes them escaped.
inline void SaveAsWrittenByHand(const clsCL1Form& form, const std::string& path) {
  ASSERT_TRUE(form.SaveXML(path));
  std::string text = TempFolder::Get(path);
  ASSERT_NE(text.find("%A3"), std::string::npos) << "no pound sign in the form";
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"%A3", "\xA3"}, {"%2C", ","}, {"%2E", "."}})
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  TempFolder::Put(path, text);
}

}  // namespace qv::testing
