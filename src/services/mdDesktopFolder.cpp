/*
 * Brackets the desktop folder look-up with two log lines and returns its result unchanged.
 */
#include "services/mdDesktopFolder.h"

#include "services/mdLog.h"
#include "services/mdProgramFolders.h"

namespace qv {

std::string DesktopFolder() {
  WriteLog("Begin Get Desktop Folder");
  std::string folder = UserDesktopFolder();
  WriteLog("End Get Desktop Folder");
  return folder;
}

}  // namespace qv
