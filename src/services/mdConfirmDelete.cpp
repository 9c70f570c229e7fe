/*
 * Builds the question around the noun and leaves the asking to ShowCustomMessage, whose OK without
 * a message service counts as a refusal.
 */
#include "services/mdConfirmDelete.h"

#include "services/mdCustomMessages.h"

namespace qv {

bool ConfirmDelete(const std::string& noun, bool selected) {
  const std::string text =
      std::string("Are you sure you wish to delete ") + (selected ? "the selected " : "this ") + noun + "?";
  return ShowCustomMessage(text, "Delete?", MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes;
}

}  // namespace qv
