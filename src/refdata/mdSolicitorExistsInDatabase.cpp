/*
 * Scans the solicitors collection in order and stops at the first match; the wanted name is
 * lowered once before the loop, each stored name as it is reached.
 */
#include "refdata/mdSolicitorExistsInDatabase.h"

#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "services/mdTextCase.h"

namespace qv {

bool SolicitorExistsInDatabase(std::string_view name) {
  const auto& database = SolicitorsDatabase();
  if (!database) return false;
  const std::string wanted = LowerCaseText(name);
  for (const auto& solicitor : database->SolicitorsCollection())
    if (LowerCaseText(solicitor->SolicitorName()) == wanted) return true;
  return false;
}

}  // namespace qv
