#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/document/StoredObject.h"

namespace qv {

/// Sets Index of every item to its position from 1.
template <class T>
void ReIndexCollection(const std::vector<std::shared_ptr<T>>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->Index(static_cast<long>(i + 1));
}

/// A stable sort of a collection by a property read by name: whole numbers
/// compare as numbers, everything else as text.
template <class T>
std::vector<std::shared_ptr<T>> SortByProperty(const std::vector<std::shared_ptr<T>>& items,
                                               const std::string& property) {
  struct Keyed {
    std::shared_ptr<T> item;
    long number = 0;
    std::string text;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  bool numeric = true;
  for (const auto& item : items) {
    Keyed k;
    k.item = item;
    if (auto v = item->ReadProperty(property)) {
      if (v->kind == PropertyKind::Whole) {
        k.number = std::stol(v->text);
      } else {
        numeric = false;
        k.text = std::move(v->text);
      }
    }
    keyed.push_back(std::move(k));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [numeric](const Keyed& a, const Keyed& b) {
    return numeric ? a.number < b.number : a.text < b.text;
  });
  std::vector<std::shared_ptr<T>> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.item));
  return out;
}

/// Renumbers OrderID 1 to n in the current OrderID order (gaps close; items
/// that share a number keep their document order). The list itself is not
/// reordered.
template <class T>
void ReOrderCustomOrderedCollection(const std::vector<std::shared_ptr<T>>& items) {
  const auto sorted = SortByProperty(items, "OrderID");
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->LetWhole("orderid", static_cast<long>(i + 1));
}

/// Renumbers OrderID 1 to n in date order (DDateSerial ascending).
template <class T>
void ReOrderDateSortedCollection(const std::vector<std::shared_ptr<T>>& items) {
  const auto sorted = SortByProperty(items, "DDateSerial");
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->LetWhole("orderid", static_cast<long>(i + 1));
}

}  // namespace qv
