/*
 * Keeps the links in a vector and finds their rows by a position counted from 1, so position 1
 * reads element 0.
 */
#include "preview/clsPROPreviewJumpLinks.h"

#include <algorithm>
#include <limits>

namespace qv {

void clsPROPreviewJumpLinks::AddLink(std::string text, long long row) {
  clsPROPreviewJumpLink link;
  link.Text(std::move(text));
  // The clamp must precede the cast, so that 3000000000 is stored as 2147483647 and not wrapped.
  row = std::clamp<long long>(row, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  link.Row(static_cast<std::int32_t>(row));
  links_.push_back(std::move(link));
}

std::int32_t clsPROPreviewJumpLinks::RowFromIndex(long index) const {
  if (index < 1 || index > static_cast<long>(links_.size())) return 0;
  return links_[static_cast<std::size_t>(index - 1)].Row();
}

}  // namespace qv
