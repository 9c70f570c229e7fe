/*
 * Consents without reading either argument, which is why both are unnamed.
 */
#include "services/mdConfirmCancelEdit.h"

namespace qv {

bool ConfirmCancelEdit(const std::string&, const std::string&) { return true; }

}  // namespace qv
