/*
 * Keeps expert fee type rows in a list, with index_ giving each key's position in it; Add returns
 * the row already there for a known key, so a repeated key makes no second row.
 */
#include "budget/HBExpertFeeTypeDictionary.h"

namespace qv {

clsPROHBExportExpertFeeType* HBExpertFeeTypeDictionary::Find(std::string_view key) {
  const auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &rows_[it->second].second;
}

const clsPROHBExportExpertFeeType* HBExpertFeeTypeDictionary::Find(std::string_view key) const {
  const auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &rows_[it->second].second;
}

clsPROHBExportExpertFeeType& HBExpertFeeTypeDictionary::Add(const std::string& key) {
  if (auto* existing = Find(key)) return *existing;
  // The size before appending is the new row's position: the first key gets 0.
  index_.emplace(key, rows_.size());
  return rows_.emplace_back(key, clsPROHBExportExpertFeeType{}).second;
}

}  // namespace qv
