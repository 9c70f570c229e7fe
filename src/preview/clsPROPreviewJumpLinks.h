#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/clsPROPreviewJumpLink.h"

namespace qv {

/// The jump links of one preview, in the order they were added (from 1).
class clsPROPreviewJumpLinks {
 public:
  /// Appends a link; a row outside the 32-bit range is cut to it.
  void AddLink(std::string text, long long row);
  /// The list itself, in order.
  const std::vector<clsPROPreviewJumpLink>& LinksCollection() const { return links_; }
  /// The row of the link at a position from 1; 0 for a position that names
  /// no link.
  std::int32_t RowFromIndex(long index) const;
  void Clear() { links_ = {}; }

 private:
  std::vector<clsPROPreviewJumpLink> links_;
};

}  // namespace qv
