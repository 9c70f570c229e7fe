#pragma once

#include <string>

namespace qv {

/// Lets the user choose or make a folder, writes a fresh pair of databases
/// there (replacing any), stores the folder as the database folder, and
/// reports "The databases have been created successfully" when both files
/// were written. A cancelled picker changes nothing.
void CreateDatabases();

/// Writes the two fresh database files (the template texts exactly) into a
/// folder; true when both were written. A failed write has shown its own
/// message; the other file is written all the same.
bool WriteFreshDatabases(const std::string& folder);

/// Makes the folder with a fresh pair of databases in it; true when the
/// folder exists afterwards. Used for the standard folder on first use.
bool LayDownDatabaseFolder(const std::string& folder);

}  // namespace qv
