#pragma once

#include <string>

namespace qv {

/// The advance widths of a font's characters, in thousandths of an em, for
/// counting the lines a text takes. Times New Roman and Liberation Serif
/// share their widths (regular and bold, the Windows-1252 characters); any
/// other font, and any character outside that set, is given the widest
/// advance, so that a text is never thought narrower than it is.
class FontWidths {
 public:
  /// The widths of the font of that name (compared without regard to case).
  static FontWidths ForFont(const std::string& name);

  int Advance(char32_t c, bool bold) const;
  /// Whether the font's own widths are known.
  bool Known() const { return known_; }

  /// The advance given to what is not known.
  static constexpr int kWidest = 1000;

 private:
  bool known_ = false;
};

}  // namespace qv
