#include "generate/clsPROExportItemHolder.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

const ExportItemPtr& clsPROExportItemHolder::Item(long position) const {
  if (position < 1 || position > ItemCount()) throw std::out_of_range("export list position out of range");
  return items_[static_cast<std::size_t>(position - 1)];
}

void clsPROExportItemHolder::RemoveItem(long position) {
  if (position < 1 || position > ItemCount()) throw std::out_of_range("export list position out of range");
  items_.erase(items_.begin() + (position - 1));
}

std::size_t clsPROExportItemHolder::RemoveItemsIf(const std::function<bool(const clsPROExportItem&)>& test) {
  const auto before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [&](const ExportItemPtr& row) { return row && test(*row); }),
               items_.end());
  return before - items_.size();
}

}  // namespace qv
