#pragma once

#include <string>
#include <string_view>

#include "model/document/XmlDocument.h"

namespace qv {

/// The root element of a database file, brought up to its template. A file
/// that cannot be read (reported by the reader) or holds no such root
/// gives a fresh root made from the template, so the program goes on with
/// an empty database.
XmlNode LoadDatabaseRoot(const std::string& path, std::string_view rootName, const std::string& templateText);

/// Writes a database's text as the file of that name in the database
/// folder, asking for the folder again. False when the folder has gone
/// ("Folder Error" shown, nothing written) or the write failed ("File Not
/// Saved" shown).
bool SaveDatabaseText(const std::string& text, const char* fileName);

}  // namespace qv
