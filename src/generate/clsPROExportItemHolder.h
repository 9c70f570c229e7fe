#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "generate/clsPROExportItem.h"

namespace qv {

/// An export list: rows in order, addressed from 1. A list shares its rows:
/// the same row may stand in several lists, and a change made through one
/// is seen through every other.
///
/// Beside the rows the list keeps each row's kind (its ItemType, which the
/// factory sets before the row joins any list and nothing changes after), so
/// that a walk looking for a few kinds of row reads a dense list of numbers
/// and touches only the rows it acts on. A large bill's rows fill far more
/// memory than any cache holds, and a walk that opens every row to read its
/// kind waits on memory for each.
class clsPROExportItemHolder {
 public:
  /// The kind kept for a null row: no kind of row.
  static constexpr std::int32_t kNoKind = std::numeric_limits<std::int32_t>::min();

  /// Asks for the cache lines of a row that walks read to be brought from
  /// memory: its owners' count (just before it, as make_shared lays a row
  /// out) and its fields up to its text. A hint only: nothing is read.
  static void PrefetchRow(const clsPROExportItem* row) {
    if (!row) return;
    const auto at = reinterpret_cast<std::uintptr_t>(row);
    for (std::uintptr_t line = 0; line < 256; line += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(at - 16 + line));
  }

  /// The rows of some kinds in a list, in order: a view, valid while the
  /// list is not changed.
  class RowsOfKinds {
   public:
    class iterator {
     public:
      using value_type = ExportItemPtr;
      using reference = const ExportItemPtr&;
      using difference_type = std::ptrdiff_t;
      using iterator_category = std::forward_iterator_tag;
      iterator() = default;
      reference operator*() const { return view_->rows_[at_]; }
      const ExportItemPtr* operator->() const { return &view_->rows_[at_]; }
      iterator& operator++() {
        at_ = view_->Next(at_ + 1);
        if (ahead_ < view_->count_) {
          ahead_ = view_->Next(ahead_ + 1);
          if (ahead_ < view_->count_) PrefetchRow(view_->rows_[ahead_].get());
        }
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      /// The row's place in the list, from 0.
      std::size_t Index() const { return at_; }
      friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

     private:
      friend class RowsOfKinds;
      // The walk asks for the row a few matches ahead of the one at hand.
      static constexpr int kAhead = 4;
      iterator(const RowsOfKinds* view, std::size_t at) : view_(view), at_(at), ahead_(at) {
        for (int k = 0; k < kAhead && ahead_ < view_->count_; ++k) {
          ahead_ = view_->Next(ahead_ + 1);
          if (ahead_ < view_->count_) PrefetchRow(view_->rows_[ahead_].get());
        }
      }
      const RowsOfKinds* view_ = nullptr;
      std::size_t at_ = 0;
      std::size_t ahead_ = 0;
    };

    iterator begin() const { return iterator(this, Next(0)); }
    iterator end() const { return iterator(this, count_); }

   private:
    friend class clsPROExportItemHolder;
    RowsOfKinds(const ExportItemPtr* rows, const std::int32_t* kinds, std::size_t count,
                std::initializer_list<std::int32_t> wanted);
    std::size_t Next(std::size_t from) const {
      for (; from < count_; ++from)
        for (std::size_t k = 0; k < wantedCount_; ++k)
          if (kinds_[from] == wanted_[k]) return from;
      return count_;
    }

    const ExportItemPtr* rows_;
    const std::int32_t* kinds_;
    std::size_t count_;
    std::array<std::int32_t, 8> wanted_{};
    std::size_t wantedCount_ = 0;
  };

  /// Appends the row (the same object, not a copy).
  void AddItem(ExportItemPtr row) {
    const std::int32_t kind = row ? row->ItemType : kNoKind;
    items_.push_back(std::move(row));
    try {
      kinds_.push_back(kind);
    } catch (...) {
      items_.pop_back();
      throw;
    }
  }
  /// Appends the row at an index (from 0) of another list, with the kind
  /// that list keeps for it, without opening the row.
  void AddItemFrom(const clsPROExportItemHolder& from, std::size_t index) {
    items_.push_back(from.items_[index]);
    try {
      kinds_.push_back(from.kinds_[index]);
    } catch (...) {
      items_.pop_back();
      throw;
    }
  }
  /// The same, taking the row out of the other list (which keeps a null in
  /// its place): for rebuilding a list that is then dropped, without
  /// counting each row's owners up and down again.
  void TakeItemFrom(clsPROExportItemHolder& from, std::size_t index) {
    items_.push_back(std::move(from.items_[index]));
    try {
      kinds_.push_back(from.kinds_[index]);
    } catch (...) {
      from.items_[index] = std::move(items_.back());
      items_.pop_back();
      throw;
    }
  }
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

  /// Lets go of every row in order, asking for the rows a little ahead (and
  /// the first of what letting go of each reads) to be brought from memory
  /// meanwhile: a generation's rows are many, each on lines of its own.
  void Clear();

  void Reserve(std::size_t n) {
    items_.reserve(n);
    kinds_.reserve(n);
  }
  /// A walk over every row in order that asks for the rows a little ahead
  /// of it to be brought from memory while it works on the row at hand (the
  /// rows stand apart in memory, each on cache lines of its own): for the
  /// walks that open every row.
  class AheadIterator {
   public:
    using value_type = ExportItemPtr;
    using reference = const ExportItemPtr&;
    using pointer = const ExportItemPtr*;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;
    AheadIterator() = default;
    AheadIterator(const ExportItemPtr* at, const ExportItemPtr* end) : at_(at), end_(end) {
      // By count, not by pointer: no pointer is made past the list's end (nor
      // from the null of an empty list).
      const auto left = static_cast<std::size_t>(end_ - at_);
      for (std::size_t k = 1; k < kAhead && k < left; ++k) PrefetchRow(at_[k].get());
    }
    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    AheadIterator& operator++() {
      ++at_;
      if (end_ - at_ > static_cast<std::ptrdiff_t>(kAhead)) PrefetchRow(at_[kAhead].get());
      return *this;
    }
    AheadIterator operator++(int) {
      AheadIterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const AheadIterator& a, const AheadIterator& b) { return a.at_ == b.at_; }

   private:
    static constexpr std::size_t kAhead = 8;
    const ExportItemPtr* at_ = nullptr;
    const ExportItemPtr* end_ = nullptr;
  };
  /// Rows from the first of a list on, walked with an AheadIterator: a
  /// view, valid while the list is not changed.
  class RowWalk {
   public:
    RowWalk(const ExportItemPtr* first, std::size_t count) : first_(first), count_(count) {}
    AheadIterator begin() const { return AheadIterator(first_, first_ + count_); }
    AheadIterator end() const { return AheadIterator(first_ + count_, first_ + count_); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ExportItemPtr& operator[](std::size_t i) const { return first_[i]; }

   private:
    const ExportItemPtr* first_;
    std::size_t count_;
  };
  /// Every row in order, for a walk that opens each (see AheadIterator).
  RowWalk Walk() const { return RowWalk(items_.data(), items_.size()); }

  /// Asks for the row at an index (from 0) to be brought from memory, for a
  /// walk by index a few rows behind it; nothing beyond the list.
  void Prefetch(std::size_t index) const {
    if (index < items_.size()) PrefetchRow(items_[index].get());
  }

  const std::vector<ExportItemPtr>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  /// Each row's kind, in the list's order (kNoKind for a null row).
  const std::vector<std::int32_t>& Kinds() const { return kinds_; }
  /// The rows of one of the kinds given (at most eight), in order.
  RowsOfKinds OfKinds(std::initializer_list<std::int32_t> kinds) const;
  RowsOfKinds OfKind(std::int32_t kind) const { return OfKinds({kind}); }
  /// The rows from the first to the last of the kind, both included; none
  /// when no row is of the kind. For a walk whose sums only rows of the kind
  /// use: the rows after the last change nothing.
  RowWalk UpToLast(std::int32_t kind) const;

 private:
  std::vector<ExportItemPtr> items_;
  std::vector<std::int32_t> kinds_;
};

}  // namespace qv
