#pragma once

#include <optional>
#include <string>

namespace qv {

/// A Word template the program cannot write with, and why.
struct UnusableTemplate {
  std::string name;
  std::string reason;
};

/// The first template (of WordTemplateNames) in the "Templates" folder
/// beside the program that is missing or does not open as a Word document;
/// nothing when every one does.
std::optional<UnusableTemplate> FirstUnusableTemplate();

/// True when the program can write Word documents: the "Templates" folder
/// beside it holds every template, and each opens as a Word document.
bool WordInstalled();

}  // namespace qv
