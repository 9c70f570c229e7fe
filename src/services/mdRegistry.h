#pragma once

#include <string>

namespace qv {

/// The one value the program keeps outside its databases: the path of the
/// database folder.
inline constexpr const char* kDatabasePathKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel\\Pro\\Database Path";

/// Reads a value of the settings store (the program's stand-in for the
/// registry); the empty text when it cannot be read. Logs "Begin/End Read Reg
/// Key - " and the key. Only a missing settings store is reported ("Registry
/// Key"), and then the "End" line is not written.
std::string ReadRegKey(const std::string& key);

/// Writes a value, creating it if needed. A failure is reported in the
/// "Registry Key" box and returned as false, without the "End" log line.
bool WriteRegKey(const std::string& key, const std::string& value);

/// Deletes a value (a value that is not there is no failure). A failure is
/// reported in the "Registry Key" box and returned as false, without the
/// "End" log line.
bool DeleteRegKey(const std::string& key);

}  // namespace qv
