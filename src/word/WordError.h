#pragma once

#include <optional>
#include <string>

namespace qv {

/// A failure of the Word document layer: a number and a description, shown
/// to the user in the Word error box.
struct WordError {
  long number = 0;
  std::string description;
};

/// What a call of the Word document layer gives back: nothing when it
/// worked, else its failure.
using WordStatus = std::optional<WordError>;

/// The numbers of the layer's own failures; a failure of the file system
/// carries the platform's error number instead.
namespace WordErrorNumber {
inline constexpr long NoDocument = 1001;        ///< no document is open
inline constexpr long NotADocument = 1002;      ///< the file is not a Word (.docx) document
inline constexpr long MissingPart = 1003;       ///< a part the document names is missing or unreadable
inline constexpr long NoSuchShape = 1004;       ///< the header holds no text box of the name given
inline constexpr long PackageWrite = 1005;      ///< the document could not be packed
inline constexpr long NoSuchTabStop = 1006;     ///< the first paragraph has no tab stop of that number
inline constexpr long TypeMismatch = 13;        ///< a money cell given a text that is no amount
}  // namespace WordErrorNumber

}  // namespace qv
