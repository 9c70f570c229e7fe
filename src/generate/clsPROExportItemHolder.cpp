/*
 * Keeps two parallel lists, the rows and their kinds, in step while rows are looked up, dropped or
 * filtered, so an index means the same row in both. Walks by kind compare the numbers alone and
 * hand back views onto the lists' own storage, which a later change to the list can leave
 * dangling. Positions count from 1 and are checked before use.
 */
#include "generate/clsPROExportItemHolder.h"


#include <cassert>
#include <cstdint>
#include <stdexcept>

namespace qv {

clsPROExportItemHolder::RowsOfKinds::RowsOfKinds(const ExportItemPtr* rows, const std::int32_t* kinds,
                                                 std::size_t count, std::initializer_list<std::int32_t> wanted)
    : rows_(rows), kinds_(kinds), count_(count) {
  // Checked before the copy, since a ninth kind would be written past the end of the fixed array.
  if (wanted.size() > wanted_.size()) throw std::invalid_argument("more kinds of row than a walk looks for");
  for (const std::int32_t kind : wanted) wanted_[wantedCount_++] = kind;
}

clsPROExportItemHolder::RowsOfKinds clsPROExportItemHolder::OfKinds(std::initializer_list<std::int32_t> kinds) const {
#ifndef NDEBUG
  // A row's kind never changes once it is in a list.
  for (std::size_t i = 0; i < items_.size(); ++i) assert(kinds_[i] == (items_[i] ? items_[i]->ItemType : kNoKind));
#endif
  return RowsOfKinds(items_.data(), kinds_.data(), items_.size(), kinds);
}

clsPROExportItemHolder::RowWalk clsPROExportItemHolder::UpToLast(std::int32_t kind) const {
  // Kinds 5, 7, 5, 9 searched for 5 stop at end = 3, a walk of three rows; without a match end
  // reaches 0.
  std::size_t end = kinds_.size();
  while (end > 0 && kinds_[end - 1] != kind) --end;
  return RowWalk(items_.data(), end);
}

void clsPROExportItemHolder::Clear() {
  constexpr std::size_t kAhead = 16;
  const std::size_t n = items_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Asked for twice as far ahead as the read below, so the row's fields have had eight steps to
    // arrive before they are used to find its text and attendance.
    if (i + kAhead < n) PrefetchRow(items_[i + kAhead].get());
    if (i + kAhead / 2 < n) {
      if (const clsPROExportItem* near = items_[i + kAhead / 2].get()) {
        // What letting go of the row goes to first: its text and the
        // object only it links.
        __builtin_prefetch(near->Text.data());
        if (near->Attendance) __builtin_prefetch(near->Attendance.Object());
      }
    }
    items_[i].reset();
  }
  items_.clear();
  kinds_.clear();
}

const ExportItemPtr& clsPROExportItemHolder::Item(long position) const {
  if (position < 1 || position > ItemCount()) throw std::out_of_range("export list position out of range");
  return items_[static_cast<std::size_t>(position - 1)];
}

void clsPROExportItemHolder::RemoveItem(long position) {
  if (position < 1 || position > ItemCount()) throw std::out_of_range("export list position out of range");
  items_.erase(items_.begin() + (position - 1));
  kinds_.erase(kinds_.begin() + (position - 1));
}

std::size_t clsPROExportItemHolder::RemoveItemsIf(const std::function<bool(const clsPROExportItem&)>& test) {
  // One walk over both lists, keeping the rows the test lets stay; a test
  // that throws leaves the list as it was.
  std::vector<bool> taken(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i + 8 < items_.size()) PrefetchRow(items_[i + 8].get());
    // A null row is not handed to the test and stays in the list.
    taken[i] = items_[i] && test(*items_[i]);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (taken[i]) continue;
    // From rows A, B, C, D with B and D taken, C moves to index 1 and kept ends at 2, so two are
    // cut off.
    if (kept != i) {
      items_[kept] = std::move(items_[i]);
      kinds_[kept] = kinds_[i];
    }
    ++kept;
  }
  const std::size_t removed = items_.size() - kept;
  items_.resize(kept);
  kinds_.resize(kept);
  return removed;
}

}  // namespace qv
