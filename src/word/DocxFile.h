#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/mdFileIO.h"

namespace qv {

/// The file a Word package is read from and saved to. By its path alone,
/// it is read whole and replaced atomically (ReadWholeFile,
/// WriteFileAtomically); its owner may give the reading and the writing
/// instead, as for a copy held open whatever becomes of its folder.
struct DocxFile {
  /// The file's path, as messages name it.
  std::string path;
  /// Reads the whole file into bytes; empty: by the path.
  std::function<std::optional<FileError>(std::string& bytes)> read;
  /// Makes the file hold bytes; empty: by the path, atomically.
  std::function<std::optional<FileError>(std::string_view bytes)> write;
};

}  // namespace qv
