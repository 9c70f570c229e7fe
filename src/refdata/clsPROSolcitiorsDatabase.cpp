/*
 * Loads the solicitors tree, renders its list from it and serialises the same tree on saving.
 */
#include "refdata/clsPROSolcitiorsDatabase.h"

#include "model/document/mdGetResourceData.h"
#include "refdata/mdDatabaseDocument.h"
#include "refdata/mdDatabasePath.h"

namespace qv {

// The template text must be set before LoadXML, which passes it on to the loader.
clsPROSolcitiorsDatabase::clsPROSolcitiorsDatabase()
    : templateText_(GetResourceData("xmlPROSolicitorsDatabase", "QUORVELIXXML")) {
  const std::optional<std::string> folder = GetDatabasePath();
  if (!folder) throw DatabaseFolderMissing();
  LoadXML(*folder + "/" + kSolicitorsDatabaseFileName);
}

void clsPROSolcitiorsDatabase::LoadXML(const std::string& path) {
  root_ = LoadDatabaseRoot(path, "solicitorsdatabase", templateText_);
  LoadElements();
}

// The folder is looked up afresh, so a save follows a path changed since loading.
bool clsPROSolcitiorsDatabase::SaveXML() { return SaveDatabaseText(XMLOutput(), kSolicitorsDatabaseFileName); }

// With three firms, position 4 is ignored just as 0 is.
void clsPROSolcitiorsDatabase::DeleteSolicitor(long index) {
  // The list reports position 0 when no row is chosen; that names no one.
  if (index < 1 || index > solicitors_.Count()) return;
  solicitors_.Delete(index);
}

}  // namespace qv
