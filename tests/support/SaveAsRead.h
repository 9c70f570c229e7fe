#pragma once

// A save as the program makes it of a bill that it read: the file it was
// read from known, so that a save of another user's file (one shared with
// the saver) writes it where it stands.

#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"

namespace qv::testing {

/// The file at path as the program's read of it knows it (ReadWholeFile),
/// held from now on; none where it cannot be read. The read is the
/// program's opening of the bill, before the save a test looks at: the
/// test seam is not asked for it.
inline std::optional<FileIdentity> AsRead(const std::string& path) {
  const FileFaultHook hook = FileFaultHookForTesting();
  SetFileFaultHook(nullptr);
  std::string bytes;
  FileIdentity read;
  const bool failed = ReadWholeFile(path, bytes, &read).has_value();
  SetFileFaultHook(hook);
  if (failed) return std::nullopt;
  return read;
}

/// Writes text to the file at path (WriteTextDocument) as a save of what
/// was read from it just now: the file that the read reached (a link
/// followed) is the one known.
inline bool SaveAsRead(const std::string& text, const std::string& path, bool logging = false,
                       const std::string& meanwhile = {}) {
  std::optional<FileIdentity> known = AsRead(path);
  return WriteTextDocument(text, path, logging, meanwhile, &known);
}

}  // namespace qv::testing
