#include "preview/PreviewTextStore.h"

#include <limits>
#include <stdexcept>

namespace qv {

PreviewTextStore::Handle PreviewTextStore::Add(std::string_view text, std::string_view more) {
  const std::size_t size = text.size() + more.size();
  if (size == 0) return nullptr;
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("preview text too long");
  const auto stored = static_cast<std::uint32_t>(size);
  // The block is taken before copying: the texts copied may lie in this
  // store, and stay where they are whatever is taken.
  char* place = Take(sizeof stored + size);
  std::memcpy(place, &stored, sizeof stored);
  if (!text.empty()) std::memcpy(place + sizeof stored, text.data(), text.size());
  if (!more.empty()) std::memcpy(place + sizeof stored + text.size(), more.data(), more.size());
  return place;
}

char* PreviewTextStore::Take(std::size_t bytes) {
  if (bytes <= left_) {
    char* place = free_;
    free_ += bytes;
    left_ -= bytes;
    return place;
  }
  if (bytes >= kOwnBlockFrom) {
    // A long text takes a block of its own; the block being filled goes on.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    capacity_ += bytes;
    return blocks_.back().get();
  }
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
  capacity_ += kBlockBytes;
  free_ = blocks_.back().get() + bytes;
  left_ = kBlockBytes - bytes;
  return blocks_.back().get();
}

void PreviewTextStore::Clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  free_ = nullptr;
  left_ = 0;
  capacity_ = 0;
}

}  // namespace qv
