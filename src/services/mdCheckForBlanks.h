#pragma once

#include <string>
#include <vector>

namespace qv {

/// The required-fields check of an editor's Save, over the texts of the
/// fields marked "*" in order: at the first empty one shows "Please complete
/// all fields marked with a *" titled "Required Fields" (OK) and answers
/// false; true when none is empty (a text of spaces counts as filled).
bool CheckForBlanks(const std::vector<std::string>& texts);

}  // namespace qv
