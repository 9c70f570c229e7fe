/*
 * Loads the preferences tree, brought up to its template, and renders three lists from it. The
 * constructor and LoadXML both put the root in place first and render afterwards, so the lists
 * follow the new tree.
 */
#include "refdata/clsPROPreferencesDatabase.h"

#include "model/document/mdGetResourceData.h"
#include "refdata/mdDatabaseDocument.h"
#include "refdata/mdDatabasePath.h"
#include "services/mdTextCase.h"

namespace qv {
namespace {

const std::string& TemplateText() { return GetResourceData("xmlPROPreferencesDatabase", "QUORVELIXXML"); }

XmlNode LoadFromDatabaseFolder() {
  const std::optional<std::string> folder = GetDatabasePath();
  if (!folder) throw DatabaseFolderMissing();
  return LoadDatabaseRoot(*folder + "/" + kPreferencesDatabaseFileName, "preferencesdatabase", TemplateText());
}

}  // namespace

// The root is loaded before the base class is built, so a missing folder throws first.
// templateText_ is not yet initialised then, which is why the loader calls TemplateText() itself.
clsPROPreferencesDatabase::clsPROPreferencesDatabase()
    : StoredObject(ClassInfo(), kAdopt, LoadFromDatabaseFolder()), templateText_(TemplateText()) {
  LoadElements();
}

void clsPROPreferencesDatabase::LoadXML(const std::string& path) {
  node_ = LoadDatabaseRoot(path, "preferencesdatabase", templateText_);
  LoadElements();
}

// Goes to the current database folder, even when LoadXML read another path.
bool clsPROPreferencesDatabase::SaveXML() { return SaveDatabaseText(XMLOutput(), kPreferencesDatabaseFileName); }

void clsPROPreferencesDatabase::LoadElements() {
  RenderReplacements();
  RenderRateSets();
  RenderCertificateSets();
}

bool clsPROPreferencesDatabase::ReplacementExists(std::string_view text) const {
  // Both sides are lowered, so "ABC" finds a stored "abc".
  const std::string wanted = LowerCaseText(text);
  for (const auto& replacement : replacements_.Collection())
    if (LowerCaseText(replacement->InputText()) == wanted) return true;
  return false;
}

}  // namespace qv
