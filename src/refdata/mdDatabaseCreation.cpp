/*
 * Writes both database files from the embedded templates, into a folder the user picks or one made
 * on demand. Only CreateDatabases stores the folder as the database path; LayDownDatabaseFolder
 * leaves that to GetDatabasePath, which calls it.
 */
#include "refdata/mdDatabaseCreation.h"

#include "model/document/mdGetResourceData.h"
#include "refdata/mdDatabasePath.h"
#include "services/mdCustomMessages.h"
#include "files/mdFileIO.h"
#include "services/mdGetFolder.h"
#include "services/mdLog.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {

bool WriteFreshDatabases(const std::string& folder) {
  // Each result is held before the two are combined; joining the calls with && would skip the
  // second file when the first fails.
  const bool preferences = WriteTextDocument(GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"),
                                             folder + "/" + kPreferencesDatabaseFileName, true);
  const bool solicitors = WriteTextDocument(GetResourceData("xmlPROSolicitorsDatabase", "QUORVELIXXML"),
                                            folder + "/" + kSolicitorsDatabaseFileName, true);
  return preferences && solicitors;
}

void CreateDatabases() {
  const std::string folder = GetFolder("Please select or create a database folder");
  if (folder.empty()) return;
  const bool written = WriteFreshDatabases(folder);
  SetDatabasePath(folder);
  // A failed write has shown "File Not Saved"; success is reported only when
  // both files are in place.
  if (written)
    ShowCustomMessage("The databases have been created successfully", "Databases", MessageButtons::OK,
                      MessageCategory::Notice);
}

bool LayDownDatabaseFolder(const std::string& folder) {
  if (auto error = CreateFolders(folder)) {
    WriteLog("Database folder not made - " + folder + " - " + error->description);
    return false;
  }
  // The result is not needed here: a file that cannot be read later loads as its template, so the
  // folder's existence is enough.
  WriteFreshDatabases(folder);
  return FolderExists(folder);
}

}  // namespace qv
