#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace qv {

/// The names of the two database files in the database folder.
inline constexpr const char* kPreferencesDatabaseFileName = "Preferences Database.qx1";
inline constexpr const char* kSolicitorsDatabaseFileName = "Solicitors Database.qx1";

/// The database folder was missing when a database was created. The program
/// ends at once when it meets this at start-up (the "Folder Error" message
/// has been shown); nothing is saved.
class DatabaseFolderMissing : public std::runtime_error {
 public:
  DatabaseFolderMissing() : std::runtime_error("The database folder does not exist") {}
};

/// The database folder, without a trailing separator: the stored path (one
/// trailing "/" or "\" removed), or the standard folder when none is
/// stored. The path in use is written back to the settings store. When the
/// folder does not exist, shows "Folder Error" and returns nothing. The
/// standard folder is made on first use, with a fresh pair of databases, as
/// an installation would lay it down; a stored folder is never made.
std::optional<std::string> GetDatabasePath();

/// Stores the path of the database folder (not tested).
void SetDatabasePath(const std::string& path);

/// The standard database folder: the user's data folder's "Databases".
std::string StandardDatabasePath();

/// Lets the user choose the database folder and stores it; a cancelled
/// picker changes nothing.
void SelectDatabasePath();

/// Asks whether to go back to the standard folder and, on Yes, removes the
/// stored path.
void ResetDatabasePath();

/// The text of the "Folder Error" message for a path.
std::string FolderErrorText(const std::string& path);

}  // namespace qv
