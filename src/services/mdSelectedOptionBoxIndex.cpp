/*
 * Scans the flags in order; a result of 0 means the first is set or none is.
 */
#include "services/mdSelectedOptionBoxIndex.h"

namespace qv {

long SelectedOptionBoxIndex(const std::vector<bool>& chosen) {
  for (std::size_t i = 0; i < chosen.size(); ++i)
    if (chosen[i]) return static_cast<long>(i);
  return 0;
}

}  // namespace qv
