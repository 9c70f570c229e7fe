/*
 * Stops at the first empty text, so the user sees one message however many fields are blank; an
 * empty list passes.
 */
#include "services/mdCheckForBlanks.h"

#include "services/mdCustomMessages.h"

namespace qv {

bool CheckForBlanks(const std::vector<std::string>& texts) {
  for (const auto& text : texts) {
    if (text.empty()) {
      ShowCustomMessage("Please complete all fields marked with a *", "Required Fields", MessageButtons::OK,
                        MessageCategory::Notice);
      return false;
    }
  }
  return true;
}

}  // namespace qv
