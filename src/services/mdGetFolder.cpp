#include "services/mdGetFolder.h"

#include "services/ProgramContext.h"
#include "services/mdLog.h"

namespace qv {

std::string GetFolder(const std::string& title) {
  WriteLog("Begin Get Folder");
  std::string folder;
  if (auto* p = ProgramContext::Current().Platform) folder = p->PickFolder(title, "").value_or(std::string());
  WriteLog("End Get Folder");
  return folder;
}

}  // namespace qv
