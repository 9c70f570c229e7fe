/*
 * Asks the settings store first and falls back to built-in defaults when no store is set up, the
 * read fails or the stored value is empty; a name without a default gives empty text.
 */
#include "services/mdCompanyInfo.h"

#include "services/ProgramContext.h"

namespace qv {

std::string CompanyInfoKey(const std::string& name) {
  return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel\\Pro\\Company Info\\" + name;
}

std::string CompanyInfo(const std::string& name) {
  if (ISettingsStore* settings = ProgramContext::Current().Settings) {
    if (auto value = settings->Read(CompanyInfoKey(name)); value && !value->empty()) return *value;
  }
  if (name == "ciSupportEmail") return "support@example.org";
  if (name == "ciWebsite") return "https://www.example.org";
  if (name == "ciSuggestionURL") return "https://www.example.org/suggestions";
  return {};
}

}  // namespace qv
