#pragma once

#include <memory>
#include <vector>

#include "model/document/StoredList.h"

namespace qv {

/// The items of a list as the Word writers print them: by OrderID from 1 to
/// the number of items. A number that no item bears (a file from elsewhere)
/// is passed over; of two items sharing a number the first is taken.
template <class T>
std::vector<std::shared_ptr<T>> InOrderIDs(const StoredList<T>& list) {
  std::vector<std::shared_ptr<T>> out;
  const long count = list.Count();
  out.reserve(static_cast<std::size_t>(count));
  for (long k = 1; k <= count; ++k)
    if (std::shared_ptr<T> item = list.ByOrderID(k)) out.push_back(std::move(item));
  return out;
}

}  // namespace qv
