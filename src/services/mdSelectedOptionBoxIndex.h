#pragma once

#include <vector>

namespace qv {

/// The index of the first chosen option of a group; 0 when none is chosen.
long SelectedOptionBoxIndex(const std::vector<bool>& chosen);

}  // namespace qv
