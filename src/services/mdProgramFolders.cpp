/*
 * Works out where the program's own files, settings, data and the user's desktop lie, mixing
 * environment variables, the account record, the program context and checks on disk. Each lookup
 * falls through from the most specific source to a default, ending in a usable string rather than
 * an error. The base folders rest on HomeFolder, and the log and default database folders on
 * DataFolder, so a folder set in the context moves both. Nothing is created here.
 */
#include "services/mdProgramFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "services/ProgramContext.h"
#include "files/mdFileIO.h"

namespace qv {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A base folder of the XDG scheme: the variable when it holds an absolute
// path, else the fallback below the home folder.
std::string XdgBase(const char* variable, const char* fallback) {
  // A relative value is passed over as if unset, so the result doesn't depend on the working
  // directory.
  std::string value = Environment(variable);
  if (!value.empty() && value.front() == '/') return value;
  return HomeFolder() + "/" + fallback;
}

// A lone "/" is kept, since stripping it would leave an empty path; "/a//" becomes "/a".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs text: a quoted path that
// may begin with $HOME, in shell quoting.
std::string DesktopFromUserDirs(const std::string& text, const std::string& home) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // A last line without a newline puts pos one past the size, which ends the loop.
    pos = end + 1;
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    static const std::string kName = "XDG_DESKTOP_DIR=";
    if (line.compare(0, kName.size(), kName) != 0) continue;
    std::string value = line.substr(kName.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // The size test matters for a lone quote, which would pass as both the opening and the closing
    // one. The first assignment found decides: if malformed, later lines aren't tried.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    std::string path;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) {
        path += value[++i];
      } else {
        path += value[i];
      }
    }
    // With home "/home/u", "$HOME/Desktop/" loses its first five characters and becomes
    // "/home/u/Desktop/", returned without the last slash.
    if (path.compare(0, 5, "$HOME") == 0) path = home + path.substr(5);
    if (path.empty() || path.front() != '/') return {};
    return WithoutTrailingSlash(path);
  }
  return {};
}

}  // namespace

std::string ProgramFolderBeside(const std::string& executableFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path here(executableFolder);
  // The error_code overloads make a folder that can't be examined count as absent instead of
  // throwing.
  if (fs::is_directory(here / "Templates", error)) return WithoutTrailingSlash(executableFolder);
  const fs::path installed = here / ".." / "share" / "quorvel-pro";
  if (fs::is_directory(installed, error)) {
    const fs::path canonical = fs::weakly_canonical(installed, error);
    // Either way the ".." goes: "/usr/bin/../share/quorvel-pro" gives "/usr/share/quorvel-pro"
    // when no links are involved.
    return error ? installed.lexically_normal().string() : canonical.string();
  }
  return WithoutTrailingSlash(executableFolder);
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return WithoutTrailingSlash(home);
  // An empty HOME counts as unset. The account lookup may return null, hence the test before
  // pw_dir is read.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return WithoutTrailingSlash(pw->pw_dir);
  return "/";
}

std::string ConfigFolder() { return XdgBase("XDG_CONFIG_HOME", ".config") + "/Quorvel/Pro"; }

std::string DefaultDataFolder() { return XdgBase("XDG_DATA_HOME", ".local/share") + "/Quorvel/Pro"; }

std::string DataFolder() {
  const std::string& folder = ProgramContext::Current().DataFolder;
  return folder.empty() ? DefaultDataFolder() : WithoutTrailingSlash(folder);
}

std::string LogsFolder() { return DataFolder() + "/Logs"; }

std::string DefaultDatabaseFolder() { return DataFolder() + "/Databases"; }

std::string UserDesktopFolder() {
  const std::string home = HomeFolder();
  std::string desktop = Environment("XDG_DESKTOP_DIR");
  if (!desktop.empty() && desktop.front() == '/') return WithoutTrailingSlash(desktop);
  std::string text;
  // A false result here means the file was read; on failure the search moves on to ~/Desktop.
  if (!ReadWholeFile(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs", text)) {
    desktop = DesktopFromUserDirs(text, home);
    if (!desktop.empty()) return desktop;
  }
  if (FolderExists(home + "/Desktop")) return home + "/Desktop";
  return home;
}

}  // namespace qv
