#pragma once

#include <string>

namespace qv {

/// The file that a backup of the open bill writes: the backup folder and
/// the bill's file name (the last part of its path, "New RE1 File.re1" for
/// a bill never saved). A name that would leave the folder counts as none.
std::string AutoSavePath(const std::string& folder);

/// Writes one backup of the open bill into the backup folder of the
/// preferences. The open bill gets its "Saved" entry and counts as
/// modified afterwards. A missing folder or a failure shows nothing; the
/// log keeps the only trace. True when the backup was written.
bool AutoSave();

}  // namespace qv
