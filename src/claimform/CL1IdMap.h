#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

/// Unique IDs of one side of a claim-form interchange mapped to those of
/// the other side. A key keeps its first value; a key that is missing
/// gives the empty text.
class CL1IdMap {
 public:
  void Add(const std::string& key, const std::string& value) { map_.emplace(key, value); }
  std::string Lookup(const std::string& key) const {
    const auto found = map_.find(key);
    return found == map_.end() ? std::string() : found->second;
  }
  bool Contains(const std::string& key) const { return map_.count(key) != 0; }
  std::size_t Count() const { return map_.size(); }

 private:
  std::unordered_map<std::string, std::string> map_;
};

/// Claim-form IDs (groups, fee earners, counsel, enhancements) to the IDs
/// of the bill objects made from them.
using CL1ImportIdMap = CL1IdMap;
/// Bill counsel and enhancement IDs, and "Part" n "-" fee-earner ID, to the
/// IDs of the claim-form objects made for them.
using CL1ExportIdMap = CL1IdMap;

}  // namespace qv
