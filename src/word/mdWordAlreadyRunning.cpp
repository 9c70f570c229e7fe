/*
 * Detects open documents purely from lock files in the export folder.
 */
#include "word/mdWordAlreadyRunning.h"

#include <sys/stat.h>

#include <filesystem>

namespace qv {
namespace {

// Uses lstat so that a symbolic link counts even when its target is gone.
bool Exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool WordAlreadyRunning(const std::string& folder, const std::vector<std::string>& documentNames) {
  const std::filesystem::path dir(folder);
  for (const std::string& name : documentNames) {
    if (name.empty()) continue;
    if (Exists(dir / (".~lock." + name + "#")) || Exists(dir / ("~$" + name))) return true;
    // "Bill.docx" is looked for as "~$ll.docx"; the length test keeps substr within the name and
    // the remainder non-empty.
    if (name.size() > 2 && Exists(dir / ("~$" + name.substr(2)))) return true;
  }
  return false;
}

}  // namespace qv
