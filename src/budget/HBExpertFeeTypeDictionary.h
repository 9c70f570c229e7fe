#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "budget/clsPROHBExportExpertFeeType.h"

namespace qv {

/// The expert fee rows keyed by fee type: keys compared exactly, rows kept
/// in the order their keys were added.
class HBExpertFeeTypeDictionary {
 public:
  using Entry = std::pair<std::string, clsPROHBExportExpertFeeType>;

  std::size_t Count() const { return rows_.size(); }
  bool Exists(std::string_view key) const { return index_.find(std::string(key)) != index_.end(); }
  /// The row of a key; null when there is none.
  clsPROHBExportExpertFeeType* Find(std::string_view key);
  const clsPROHBExportExpertFeeType* Find(std::string_view key) const;
  /// Appends an empty row under a key that is not yet taken and returns it.
  clsPROHBExportExpertFeeType& Add(const std::string& key);

  const std::vector<Entry>& Entries() const { return rows_; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<Entry> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace qv
