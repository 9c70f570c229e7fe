#pragma once

// A save as the program makes it of a bill that it read: the file it was
// read from known, so that a save of another user's file (one shared with
// the saver) writes it where it stands.

#include <cstdlib>
#include <optional>
#include <string>

#include "services/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"

namespace qv::testing {

/// Writes text to the file at path (WriteTextDocument) as a save of what
/// was read from it just now: the file that stands there (a link followed)
/// is the one known.
inline bool SaveAsRead(const std::string& text, const std::string& path, bool logging = false,
                       const std::string& meanwhile = {}) {
  std::optional<FileIdentity> known;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved) {
    known = IdentityAt(resolved, path);
    std::free(resolved);
  }
  return WriteTextDocument(text, path, logging, meanwhile, &known);
}

}  // namespace qv::testing
