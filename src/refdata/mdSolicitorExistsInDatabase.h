#pragma once

#include <string_view>

namespace qv {

/// True when a solicitor of the program's solicitors database has this name,
/// comparing both in lower case (no trimming); false for an empty database
/// or none.
bool SolicitorExistsInDatabase(std::string_view name);

}  // namespace qv
