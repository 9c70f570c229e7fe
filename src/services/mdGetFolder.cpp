#include "services/mdGetFolder.h"

#include "services/ProgramContext.h"
#include "services/mdLog.h"
#include "services/mdProgramFolders.h"

namespace qv {

std::string GetFolder(const std::string& title) {
  WriteLog("Begin Get Folder");
  std::string folder;
  // The picker opens at the user's desktop, as the folder browser it stands
  // for is rooted there.
  if (auto* p = ProgramContext::Current().Platform)
    folder = p->PickFolder(title, UserDesktopFolder()).value_or(std::string());
  WriteLog("End Get Folder");
  return folder;
}

}  // namespace qv
