#pragma once

#include <string>

namespace qv {

/// Reads the whole file as Windows-1252 text (converted to the program's
/// UTF-8). On failure shows "File Not Read" and returns the empty text.
std::string ReadTextDocument(const std::string& path, bool logging);

/// Writes text (UTF-8) as the whole file, in Windows-1252, through the
/// safety copy (path + "a"), atomically. On failure shows "File Not Saved"
/// and returns false; nothing reports success after a failed write.
bool WriteTextDocument(const std::string& text, const std::string& path, bool logging);

}  // namespace qv
