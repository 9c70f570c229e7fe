#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The texts of a preview's cells, packed into large blocks. A text stays
/// where it was stored, unchanged, until the store is cleared, so a view of
/// it stays valid however many texts are stored after it. Texts are never
/// freed one by one: a cell given a new text leaves the old one behind, which
/// costs little because a preview is drawn afresh, into a cleared store,
/// every time.
///
/// A stored text is known by its handle: the address of its length, which
/// the characters follow. The empty text is the null handle and takes no
/// room.
class PreviewTextStore {
 public:
  using Handle = const char*;

  PreviewTextStore() = default;
  PreviewTextStore(const PreviewTextStore&) = delete;
  PreviewTextStore& operator=(const PreviewTextStore&) = delete;
  PreviewTextStore(PreviewTextStore&& other) noexcept { *this = std::move(other); }
  PreviewTextStore& operator=(PreviewTextStore&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    free_ = std::exchange(other.free_, nullptr);
    left_ = std::exchange(other.left_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    other.blocks_.clear();
    return *this;
  }

  /// Stores the text followed by `more`, and returns its handle (null for
  /// the empty text). Either may be a text of this store.
  Handle Add(std::string_view text, std::string_view more = {});

  /// The text a handle stands for.
  static std::string_view Text(Handle handle) {
    if (handle == nullptr) return {};
    std::uint32_t size;
    std::memcpy(&size, handle, sizeof size);
    return {handle + sizeof size, size};
  }

  /// Drops every text: every handle and view given out is invalid from now.
  void Clear();

  /// Bytes taken from the system for texts.
  std::size_t CapacityBytes() const { return capacity_; }

  /// Texts of this many bytes or more (with their length) get a block of their own.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kOwnBlockFrom = kBlockBytes / 4;

 private:
  char* Take(std::size_t bytes);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  ///< the unused end of the block being filled
  std::size_t left_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace qv
