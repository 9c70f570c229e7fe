#pragma once

#include <string>
#include <vector>

namespace qv {

/// True when a document about to be written is open in an office program:
/// the folder holds the lock file that LibreOffice (".~lock." the name "#")
/// or Word ("~$" and the name, or the name less its first two characters)
/// keeps beside an open document. documentNames are file names with their
/// extension. Processes are not looked at.
bool WordAlreadyRunning(const std::string& folder, const std::vector<std::string>& documentNames);

}  // namespace qv
