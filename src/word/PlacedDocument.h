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
};

/// What a writer did: the document it put in place, written whole; none
/// when it was not (the reason already reported to the user).
using WordExportResult = std::optional<PlacedDocument>;

}  // namespace qv
