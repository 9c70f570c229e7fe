/*
 * Resolves, stores and resets the database folder path. Loading and saving both go through
 * GetDatabasePath, so a path changed in between takes effect at the next call.
 */
#include "refdata/mdDatabasePath.h"

#include "refdata/mdDatabaseCreation.h"
#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "files/mdFileIO.h"
#include "services/mdGetFolder.h"
#include "services/mdProgramFolders.h"
#include "services/mdRegistry.h"

namespace qv {

std::string FolderErrorText(const std::string& path) {
  return "The folder " + path + " does not exist. Please contact your system administrator";
}

std::optional<std::string> GetDatabasePath() {
  std::string path = ReadRegKey(kDatabasePathKey);
  // "/data/" becomes "/data", while the length test keeps a lone "/" from turning empty and so
  // selecting the standard folder.
  if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // Noted before the path is filled in, since afterwards a standard path looks like a chosen one.
  const bool standard = path.empty();
  if (standard) path = StandardDatabasePath();

  if (!FolderExists(path)) {
    // Only the standard folder is made; a chosen folder that has gone is the
    // administrator's business.
    if (!standard || !LayDownDatabaseFolder(path)) {
      if (auto* m = ProgramContext::Current().Messages) m->ShowPlatformError("Folder Error", FolderErrorText(path));
      return std::nullopt;
    }
  }
  // Reached only with a folder in place. Once stored, the standard path counts as chosen on later
  // calls and is not made again.
  SetDatabasePath(path);
  return path;
}

void SetDatabasePath(const std::string& path) { WriteRegKey(kDatabasePathKey, path); }

std::string StandardDatabasePath() { return DefaultDatabaseFolder(); }

void SelectDatabasePath() {
  const std::string folder = GetFolder("Please select a valid database folder");
  if (!folder.empty()) SetDatabasePath(folder);
}

// With the key gone, the next GetDatabasePath falls back to the standard folder.
void ResetDatabasePath() {
  if (ShowCustomMessage("This function will reset the database path to the standard setting. Are you sure you wish "
                        "to continue?",
                        "Reset", MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes)
    DeleteRegKey(kDatabasePathKey);
}

}  // namespace qv
