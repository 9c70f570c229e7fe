#pragma once

#include <cstdint>
#include <string>

namespace qv {

/// One section of the preview on screen: its title and the grid row reached
/// just before it was drawn.
class clsPROPreviewJumpLink {
 public:
  const std::string& Text() const { return text_; }
  void Text(std::string value) { text_ = std::move(value); }
  std::int32_t Row() const { return row_; }
  void Row(std::int32_t value) { row_ = value; }

 private:
  std::string text_;
  std::int32_t row_ = 0;
};

}  // namespace qv
