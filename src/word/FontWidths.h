#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qv {

/// The advance widths of a font's characters, in thousandths of an em, for
/// counting the lines a text takes and placing amounts.
///
/// The faces that readers lay out metric for metric have their widths built
/// in, so that a document is measured alike on every machine: Times New
/// Roman, Arial, Helvetica, Courier New, Calibri and Cambria, and their
/// twins Liberation Serif, Liberation Sans, Liberation Mono, Carlito and
/// Caladea (regular and bold, the Windows-1252 characters). Any other face
/// is measured in its installed file, through the program's font service
/// (ProgramContext::Fonts). A face neither built in nor installed, and a
/// character a face lacks, take the widest advance of the common
/// proportional faces for that character, so that a text set in whatever
/// face the reader puts in its place is not thought narrower than it is. A
/// character outside Windows-1252 is taken one em wide.
class FontWidths {
 public:
  enum class Source {
    BuiltIn,    ///< widths the program carries
    Installed,  ///< widths of the installed face
    Widest,     ///< neither: the widest of the common faces
  };

  /// The widths of the font of that name (compared without regard to case).
  static FontWidths ForFont(std::string_view name);

  int Advance(char32_t c, bool bold) const;
  Source From() const { return source_; }

  /// The advance of a character outside Windows-1252.
  static constexpr int kEm = 1000;

  /// Widths by Windows-1252 byte, regular and bold.
  struct Table {
    std::array<std::uint16_t, 256> regular{}, bold{};
  };

 private:
  FontWidths(std::shared_ptr<const Table> table, Source source) : table_(std::move(table)), source_(source) {}

  std::shared_ptr<const Table> table_;
  Source source_ = Source::Widest;
};

}  // namespace qv
