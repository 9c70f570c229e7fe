#pragma once

#include <string>

namespace qv {

/// Asks, titled "Delete?", "Are you sure you wish to delete the selected "
/// (or "this ") noun "?" with Yes and No; true only on Yes.
bool ConfirmDelete(const std::string& noun, bool selected);

}  // namespace qv
