#pragma once

#include <optional>
#include <string>

namespace qv {

/// Where an exported document was put.
struct PlacedDocument {
  /// The document's path.
  std::string path;
  /// The export folder could no longer be found when the document was
  /// copied: it went to the desktop instead.
  bool onDesktopInstead = false;
  /// On the desktop, the path of a document of the name it was to have
  /// that was there already and is left as it was, the new one having
  /// taken a name of its own ("04 - Bill (2).docx"); otherwise empty.
  std::string alreadyThereLeftAlone;
  /// In the export folder, where the folder was no longer at its path
  /// once the document was given its name in it (moved away the very
  /// moment it was renamed there): the document went with the folder.
  struct FolderMovedAway {
    /// The path the folder has now, where it can be told (the document's
    /// path is then in it); else empty.
    std::string folderNow;
    /// What stands at the folder's old path now: "nothing", "another
    /// folder", "a file", "a symbolic link" or "something else"; empty
    /// where that cannot be told.
    std::string atTheOldPath;
  };
  std::optional<FolderMovedAway> wentWithTheFolder;
};

/// What a writer did: the document it put in place, written whole; none
/// when it was not (the reason already reported to the user).
using WordExportResult = std::optional<PlacedDocument>;

}  // namespace qv
