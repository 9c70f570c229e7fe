#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "generate/clsPROExportItem.h"

namespace qv {

/// An export list: rows in order, addressed from 1. A list shares its rows:
/// the same row may stand in several lists, and a change made through one
/// is seen through every other.
class clsPROExportItemHolder {
 public:
  /// Appends the row (the same object, not a copy).
  void AddItem(ExportItemPtr row) { items_.push_back(std::move(row)); }
  /// The row at a position from 1; a position outside 1..ItemCount throws
  /// std::out_of_range.
  const ExportItemPtr& Item(long position) const;
  long ItemCount() const { return static_cast<long>(items_.size()); }
  /// Takes the row at a position from 1 out of the list; the rows after it
  /// move up. A position outside 1..ItemCount throws std::out_of_range and
  /// leaves the list unchanged.
  void RemoveItem(long position);

  /// Takes every row for which the test holds out of the list in one walk,
  /// keeping the order of the rest; the number of rows taken out.
  std::size_t RemoveItemsIf(const std::function<bool(const clsPROExportItem&)>& test);

  void Reserve(std::size_t n) { items_.reserve(n); }
  const std::vector<ExportItemPtr>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<ExportItemPtr> items_;
};

}  // namespace qv
