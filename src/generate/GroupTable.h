#pragma once

#include <cstddef>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/document/ModelLink.h"

namespace qv {

class clsPROFeeEarnerGroup;

/// A value for each fee earner group's unique ID, kept by a pass over a list:
/// groups of the same ID share one, as sums by the ID's text do, but a value
/// is found by the group's key (GenerationEngine::GroupKey) in a list. A
/// value not yet set is T(). The last group asked for is remembered, as rows
/// of one group stand together.
template <class T>
class GroupTable {
 public:
  explicit GroupTable(const GenerationEngine& g) : g_(g) {}

  /// The value of a group (not null).
  T& operator[](const ModelLink<clsPROFeeEarnerGroup>& group) {
    if (group.get() != lastGroup_) {
      lastKey_ = g_.GroupKey(group);
      lastGroup_ = group.get();
      if (lastKey_ >= values_.size()) values_.resize(lastKey_ + 1);
    }
    return values_[lastKey_].value;
  }

 private:
  // A value of its own (a list of bool would hand out no reference).
  struct Held {
    T value{};
  };

  const GenerationEngine& g_;
  std::vector<Held> values_;
  const clsPROFeeEarnerGroup* lastGroup_ = nullptr;
  std::size_t lastKey_ = 0;
};

}  // namespace qv
