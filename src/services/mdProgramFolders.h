#pragma once

#include <string>

namespace qv {

/// The program folder, which holds the read-only "Templates", "Sounds" and
/// "Documentation" folders, found from the folder of the executable: that
/// folder itself when it holds "Templates" (the build tree), else the
/// installed layout's "../share/quorvel-pro" when it exists, else the
/// executable's folder.
std::string ProgramFolderBeside(const std::string& executableFolder);

/// The user's home folder ($HOME, else the account's home).
std::string HomeFolder();

/// The folder of the program's settings file: $XDG_CONFIG_HOME/Quorvel/Pro,
/// or ~/.config/Quorvel/Pro.
std::string ConfigFolder();

/// The user's writable data folder by default: $XDG_DATA_HOME/Quorvel/Pro,
/// or ~/.local/share/Quorvel/Pro.
std::string DefaultDataFolder();

/// The data folder in force: the program context's, else the default.
std::string DataFolder();

/// The folder of the day's log files: the data folder's "Logs".
std::string LogsFolder();

/// The database folder used when none has been chosen: the data folder's
/// "Databases".
std::string DefaultDatabaseFolder();

/// The user's desktop folder as the platform names it ($XDG_DESKTOP_DIR, or
/// XDG_DESKTOP_DIR in the user-dirs.dirs file of the configuration home),
/// else ~/Desktop when it exists, else the home folder. No logging.
std::string UserDesktopFolder();

}  // namespace qv
