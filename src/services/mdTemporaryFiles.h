#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// The path of a new temporary file for the file named fileName in folder,
/// hidden beside it: "." fileName "." process "." number ".tmp". Each call
/// gives the next number of this process. A file is written whole under
/// such a name and then renamed over its target; a process ended before
/// the rename leaves it behind, for RemoveLeftTemporaryFiles to clear.
std::string TemporaryPathFor(const std::string& folder, const std::string& fileName);

/// Removes from folder the temporary files that processes ended before
/// they finished left there: plain files named as TemporaryPathFor names
/// them (or so again around such a name: a temporary file itself written
/// through one of its own), for a file name that ours accepts, whose
/// processes all no longer run. This process counts as ended: it writes
/// nothing while it clears. Nothing else is touched; a folder that cannot
/// be read is left as it is.
void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours);

}  // namespace qv
